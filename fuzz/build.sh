#!/usr/bin/env bash
# Builds the libFuzzer targets of every reader (fuzz/fuzz_*.cpp) with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs them on request.
# The test suite replays the corpus of each target without clang
# (tests/fuzz); this script is for the longer runs that grow it.
#
#   bash fuzz/build.sh                 # build every target into fuzz/out
#   bash fuzz/build.sh --run 600       # build, then run each target for 600 CPU-seconds
#   bash fuzz/build.sh --run 600 spk   # only the targets named
#
# A run takes two targets at a time at the lowest priority (nice 19); an
# input is a hang only after 120 s, as a starved run may wait that long. Each
# starts from its checked-in seeds (fuzz/corpus/<target>) and what earlier runs
# found (fuzz/out/corpus/<target>), and reports its executions and crashes. A
# crash leaves its input in fuzz/out/crashes/<target>/: copy it to
# fuzz/corpus/<target>/crash-<what> once the fault is mended, so that the test
# suite replays it from then on.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
top="$(cd "$here/.." && pwd)"
out="${FUZZ_OUT:-$here/out}"
seconds=""
if [[ "${1:-}" == "--run" ]]; then
  seconds="${2:-600}"
  shift 2 || shift $#
fi
only=("$@")
parallel="${FUZZ_JOBS:-2}"

if ! command -v clang++ >/dev/null; then
  echo "clang++ is missing: apt-get install clang" >&2
  exit 1
fi

mkdir -p "$out/obj"
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -I"$top/src" -I"$here" -Wall -Wextra)
sanitize=(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-sanitize=vptr)

# The plain code the readers stand on, compiled once for every target and
# kept in an archive, so that each target links only what it uses.
sources=("$top"/src/common/*.cpp "$top"/src/graph/model/*.cpp "$top"/src/data/*.cpp
         "$top"/src/box-designer/acoustics/alignment_tables.cpp
         "$top"/src/box-designer/procedures/main_window_placement.cpp
         "$top"/src/driver-editor/state/kelvra_settings.cpp
         "$top"/src/driver-editor/procedures/pasted_parameter_text.cpp
         "$top"/src/driver-editor/procedures/measured_curve_file.cpp
         "$top"/src/driver-editor/procedures/knot_tension_spline.cpp
         "$top"/src/shared-windows/state/properties_notes.cpp
         "$top"/src/shared-windows/widgets/update_check.cpp)
objects=()
pids=()
for src in "${sources[@]}"; do
  rel="${src#$top/src/}"
  obj="$out/obj/${rel//\//_}.o"
  objects+=("$obj")
  if [[ ! -f "$obj" || "$src" -nt "$obj" ]]; then
    clang++ "${flags[@]}" "${sanitize[@]}" -fsanitize=fuzzer-no-link -c "$src" -o "$obj" &
    pids+=($!)
    if (( ${#pids[@]} >= 4 )); then wait "${pids[0]}"; pids=("${pids[@]:1}"); fi
  fi
done
for pid in "${pids[@]}"; do wait "$pid"; done
rm -f "$out/libreaders.a"
ar rcs "$out/libreaders.a" "${objects[@]}"

# The targets named on the command line, in that order, else every one.
targets=("${only[@]}")
if (( ${#targets[@]} == 0 )); then
  for src in "$here"/fuzz_*.cpp; do t="$(basename "$src" .cpp)"; targets+=("${t#fuzz_}"); done
fi
for t in "${targets[@]}"; do
  clang++ "${flags[@]}" "${sanitize[@]}" -fsanitize=fuzzer "$here/fuzz_$t.cpp" "$out/libreaders.a" -o "$out/fuzz_$t"
done
echo "built: ${targets[*]/#/fuzz_} in $out"
[[ -z "$seconds" ]] && exit 0

# Runs one target until it has used `seconds` of CPU time, then interrupts
# it (libFuzzer prints its final figures on an interrupt).
run_one() {
  local t="$1" log="$out/fuzz_$1.log"
  mkdir -p "$out/corpus/$t" "$out/crashes/$t"
  nice -n 19 "$out/fuzz_$t" "$out/corpus/$t" "$here/corpus/$t" -artifact_prefix="$out/crashes/$t/" \
    -timeout=120 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 >"$log" 2>&1 &
  local pid=$! ticks used=0
  ticks=$(getconf CLK_TCK)
  while kill -0 "$pid" 2>/dev/null; do
    sleep 5
    local cpu
    cpu=$(awk -v t="$ticks" '{ print int(($14 + $15) / t) }' "/proc/$pid/stat" 2>/dev/null || echo "$used")
    used=$cpu
    if (( cpu >= seconds )); then kill -INT "$pid" 2>/dev/null || true; fi
  done
  wait "$pid" || true
  local runs crashes
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  crashes=$(grep -c '^==[0-9]*== *ERROR' "$log" || true)
  echo "fuzz_$t: ${runs:-?} executions in ${used:-?} CPU-seconds, $crashes crashes (log $log)"
}

running=0
for t in "${targets[@]}"; do
  run_one "$t" &
  running=$((running + 1))
  if (( running >= parallel )); then wait -n; running=$((running - 1)); fi
done
wait
