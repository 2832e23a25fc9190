#!/usr/bin/env bash
# Starts a program under a virtual X server and saves a screenshot of the screen.
# Usage: tools/screenshot.sh OUT.png PROGRAM [ARGS...]   (waits 3 s before the shot)
set -euo pipefail
out=$1; shift
command -v import >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq imagemagick >/dev/null
command -v xvfb-run >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq xvfb xauth >/dev/null
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$@" & pid=$!
  sleep "${SHOT_DELAY:-3}"
  import -window root "'"$out"'"
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
' _ "$@"
echo "saved $out"
