#!/usr/bin/env bash
# Usage: run.sh PATTERN [SECONDS [JOBS]]
#
# Fuzzes each target whose name matches PATTERN for SECONDS, or without them only replays its seeds.
# build/fuzz/runs/TARGET holds the log, the corpus that has grown so far and any input that failed.
# To try such an input again: build/fuzz/fuzzer --target=TARGET FILE. Once the fault is mended, the
# input belongs in fuzz/seeds/TARGET.
set -euo pipefail
cd "$(dirname "$0")/.."

run_target() {
  local target=$1 seconds=$2 run=build/fuzz/runs/$1 mode=(-runs=0)
  mkdir -p "$run/corpus"
  [ "$seconds" = 0 ] || mode=(-max_total_time="$seconds" "$run/corpus")

  # No input is longer than 4 KB, so a reader that wants 64 MB has believed a length field.
  # Left to itself, libFuzzer would not get to long inputs within a few minutes.
  if build/fuzz/fuzzer --target="$target" -max_len=4096 -len_control=0 -malloc_limit_mb=64 \
    -timeout=20 -print_final_stats=1 -artifact_prefix="$run/" "${mode[@]}" "fuzz/seeds/$target" \
    >"$run/log" 2>&1; then
    printf '%-20s %10d executions\n' "$target" \
      "$(sed -n 's/^stat::number_of_executed_units: *//p' "$run/log")"
  else
    tail -n 60 "$run/log"
    echo "$target FAILED: see $run"
    return 1
  fi
}
export -f run_target
export UBSAN_OPTIONS=print_stacktrace=1

build/fuzz/fuzzer --list | grep -E -- "${1:-}" |
  xargs -P "${3:-1}" -I TARGET bash -c 'run_target "$@"' _ TARGET "${2:-0}"
