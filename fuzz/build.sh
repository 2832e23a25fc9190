#!/usr/bin/env bash
# Builds the libFuzzer targets of the driver and project file readers with
# clang, AddressSanitizer and UndefinedBehaviorSanitizer, and writes their
# seed corpora. Not part of CI.
#
#   bash fuzz/build.sh            # build into fuzz/out
#   bash fuzz/build.sh --run 60   # build, then run each target for 60 seconds
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
top="$(cd "$here/.." && pwd)"
out="${FUZZ_OUT:-$here/out}"
seconds=""
if [[ "${1:-}" == "--run" ]]; then seconds="${2:-60}"; fi

if ! command -v clang++ >/dev/null; then
  echo "clang++ is missing: apt-get install clang" >&2
  exit 1
fi

mkdir -p "$out/obj"
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -I"$top/src" -Wall -Wextra)
sanitize=(-fsanitize=address,undefined -fno-sanitize-recover=undefined)

# The plain libraries the readers stand on, compiled once for every target.
sources=("$top"/src/common/*.cpp "$top"/src/graph/model/*.cpp "$top"/src/data/*.cpp)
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

targets=(spk speaker pbs crw pgt tundo pbp)
for t in "${targets[@]}"; do
  clang++ "${flags[@]}" "${sanitize[@]}" -fsanitize=fuzzer "$here/fuzz_$t.cpp" "${objects[@]}" -o "$out/fuzz_$t"
done

clang++ "${flags[@]}" "${sanitize[@]}" "$here/make_seeds.cpp" "${objects[@]}" -o "$out/make_seeds"
rm -rf "$out/seeds"
"$out/make_seeds" "$out/seeds"
echo "built: ${targets[*]/#/fuzz_} in $out"

if [[ -n "$seconds" ]]; then
  for t in "${targets[@]}"; do
    corpus="$out/corpus/$t"
    mkdir -p "$corpus"
    log="$out/fuzz_$t.log"
    "$out/fuzz_$t" "$corpus" "$out/seeds/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=65536 -print_final_stats=1 >"$log" 2>&1 || { echo "fuzz_$t FAILED, see $log"; tail -30 "$log"; exit 1; }
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
    echo "fuzz_$t: $runs executions in ${seconds} s, no crash"
  done
fi
