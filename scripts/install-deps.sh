#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need.
# Idempotent: it asks apt only when something is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-image-formats-plugins qt6-translations-l10n libgl-dev
  libgif-dev libcurl4-openssl-dev
  # the window tests measure every text in these three sans faces
  fonts-dejavu-core fonts-liberation2 fonts-noto-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth file
  python3-minimal  # the include check of the test suite (scripts/check-includes.py)
  locales  # the C library locales below
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests read and write numbers under an Italian C library locale (decimal
# comma) and an English one; the programs are tried by hand under both. A
# fresh Debian has neither: generate the ones missing, and only those.
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
for loc in it_IT.UTF-8 en_US.UTF-8; do
  if ! locale -a 2>/dev/null | grep -qix "${loc%.UTF-8}.utf8"; then
    echo "Generating the locale $loc"
    if ! grep -q "^${loc} UTF-8" /etc/locale.gen 2>/dev/null; then
      echo "${loc} UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
    fi
    $SUDO locale-gen >/dev/null
  fi
done
