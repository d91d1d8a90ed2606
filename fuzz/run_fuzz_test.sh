#!/usr/bin/env bash
# One fuzz target's test: every input of its committed corpus, then a short bounded fuzzing run from
# there (new inputs go to the findings folder, never into the corpus). Fails on any crash, leak, time-out
# or sanitizer report, leaving the input that caused it in the findings folder.
#   run_fuzz_test.sh FUZZER FUZZ_DIR NAME WORK_DIR
# LANEFALL_FUZZ_TEST_RUNS sets the number of fuzzed executions (20000 by default).
set -euo pipefail
fuzzer="$1" fuzz_dir="$2" name="$3" work="$4"
rm -rf "$work"
mkdir -p "$work/new"
dict=()
[ -f "$fuzz_dir/$name.dict" ] && dict=(-dict="$fuzz_dir/$name.dict")
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}:abort_on_error=1"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}:halt_on_error=1"
# A run that is slow per input still ends within the test's time: the time limit stops it first.
exec "$fuzzer" -runs="${LANEFALL_FUZZ_TEST_RUNS:-20000}" -max_total_time=60 -timeout=10 -rss_limit_mb=2048 \
  -seed=1 -print_final_stats=1 -artifact_prefix="$work/" "${dict[@]}" "$work/new" "$fuzz_dir/corpus/$name"
