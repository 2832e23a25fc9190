#!/usr/bin/env bash
# Builds the libFuzzer target of the measured-curve reader with clang, and
# optionally runs it: bash fuzz/build-curves.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-fuzz
mkdir -p "$out" "$out/corpus-curves"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Isrc \
  fuzz/measured_curve_fuzzer.cpp \
  src/driver-editor/procedures/measured_curve_file.cpp \
  src/driver-editor/procedures/knot_tension_spline.cpp \
  src/common/frequency_grid.cpp \
  -o "$out/measured_curve_fuzzer"
# Seeds: the file kinds the reader knows.
printf '\000* FRD\r\n20 80 -10\r\n200 90 -20\r\n2000 85 -30\r\n' > "$out/corpus-curves/frd"
printf '\001a\r\nb\r\n1\r\n2\r\n20\t6.5E+00\t1e1\n2000\t8\t-45\n' > "$out/corpus-curves/adx"
printf '\000Freq [Hz] dBSPL Phase\n 20.00 72.31 120.5\n 200.00 88.00 -179\n 2000 86.5 170\n' > "$out/corpus-curves/txt"
if [ "${1:-}" != "" ]; then
  "$out/measured_curve_fuzzer" -max_total_time="$1" -max_len=4096 "$out/corpus-curves"
fi
