#!/usr/bin/env bash
# Installs what is missing, builds both programs and starts Tundo5.
# Arguments are passed to Tundo5 (a project file, /s, /c, /h).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEPH_BUILD_TESTS=OFF -DZEPH_BUILD_BENCH=OFF >/dev/null
cmake --build build
exec build/bin/Tundo5/Tundo5 "$@"
