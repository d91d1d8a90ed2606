#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang into build/fuzz and runs each for SECONDS (60 by
# default) from its committed corpus, several at once, then prints per target the executions, the
# executions per second and the crashes found.
#   tools/fuzz.sh [SECONDS]
# LANEFALL_FUZZ_JOBS: targets run at once (4); LANEFALL_FUZZ_RUNS: stop a target after that many
# executions instead (the time still bounds it); LANEFALL_FUZZ_TARGETS: the targets to run (all).
# New inputs and crashing inputs go to build/fuzz/findings/<target>/; the committed corpus is not
# changed (copy an input there by hand to keep it). Exit status 1 when any target crashed.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
seconds="${1:-60}"
jobs="${LANEFALL_FUZZ_JOBS:-4}"
runs="${LANEFALL_FUZZ_RUNS:--1}"
build=build/fuzz

if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only" -DLANEFALL_FUZZ=ON >/dev/null
fi
ninja -C "$build" -j "$jobs" >/dev/null

targets=(${LANEFALL_FUZZ_TARGETS:-$(cd fuzz && ls fuzz_*.cpp | sed 's/^fuzz_//; s/\.cpp$//')})
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_one() {  # target
  local name="$1" work="$build/findings/$1" dict=()
  mkdir -p "$work/new"
  rm -f "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-*
  [ -f "fuzz/$name.dict" ] && dict=(-dict="fuzz/$name.dict")
  "$build/bin/fuzz_$name" -max_total_time="$seconds" -runs="$runs" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/" "${dict[@]}" "$work/new" "fuzz/corpus/$name" >"$work/log.txt" 2>&1 || true
}

pids=()
for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_one "$name" &
  pids+=($!)
done
wait

status=0
printf '%-14s %14s %10s %8s %8s\n' target executions exec/s seconds crashes
for name in "${targets[@]}"; do
  work="$build/findings/$name"
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log.txt" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/log.txt" | tail -1)
  time=$( (grep -ao 'Done [0-9]* runs in [0-9]* second' "$work/log.txt" || true) | awk '{print $5}' | tail -1)
  crashes=$(find "$work" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  printf '%-14s %14s %10s %8s %8s\n' "$name" "${execs:-?}" "${rate:-?}" "${time:-$seconds}" "$crashes"
  if [ "$crashes" -gt 0 ] || [ -z "$execs" ]; then
    status=1
    find "$work" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) -printf '    %p\n'
  fi
done
exit $status
