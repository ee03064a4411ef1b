#!/usr/bin/env bash
# Runs every entry point built with libFuzzer for a bounded time, from its seed corpus:
#   fuzz/run.sh FUZZ_BUILD_DIR SECONDS [NAME...]
# FUZZ_JOBS=N runs N independent processes on the same corpus; FUZZ_FORK=N runs N processes
# under one (libFuzzer's -fork), which go on past an out-of-memory finding and so still
# count executions after it.
# New inputs go to FUZZ_BUILD_DIR/fuzz-corpus/NAME (the seeds in the tree stay as they are),
# findings to FUZZ_BUILD_DIR/fuzz-findings/. Prints the executions of each entry point and
# fails when any of them found something.
set -uo pipefail
build="${1:?usage: fuzz/run.sh FUZZ_BUILD_DIR SECONDS [NAME...]}"
seconds="${2:?usage: fuzz/run.sh FUZZ_BUILD_DIR SECONDS [NAME...]}"
shift 2
here="$(cd "$(dirname "$0")" && pwd)"
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for d in "$here"/corpus/*/; do names+=("$(basename "$d")"); done
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
findings="$build/fuzz-findings"
mkdir -p "$findings"
status=0
for name in "${names[@]}"; do
  bin="$build/bin/fuzz_$name"
  [ -x "$bin" ] || { echo "fuzz: $bin not built" >&2; status=1; continue; }
  work="$build/fuzz-corpus/$name"
  mkdir -p "$work"
  dict=()
  [ -f "$here/$name.dict" ] && dict=(-dict="$here/$name.dict")
  fork=()
  [ "${FUZZ_FORK:-0}" -gt 0 ] && fork=(-fork="$FUZZ_FORK")
  log="$build/fuzz-$name.log"
  # Any artifact but a slow input (which libFuzzer only notes) is a finding.
  found() { ls "$findings" | grep "^$name-" | grep -vc "^$name-slow-unit-"; }
  before=$(found)
  rc=0
  pids=()
  for job in $(seq 1 "${FUZZ_JOBS:-1}"); do
    "$bin" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 "${fork[@]}" \
      -artifact_prefix="$findings/$name-" "${dict[@]}" "$work" "$here/corpus/$name" >"$log.$job" 2>&1 &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || rc=1; done
  [ "$(found)" -gt "$before" ] && rc=1
  # The executions of each process: libFuzzer's final count, or the last progress line of -fork.
  runs=0
  for job in $(seq 1 "${FUZZ_JOBS:-1}"); do
    n=$(sed -n 's/^stat::number_of_executed_units: *//p; s/^#\([0-9]*\): cov:.*/\1/p' "$log.$job" | tail -1)
    runs=$((runs + ${n:-0}))
  done
  cat "$log".* >"$log" && rm -f "$log".*
  if [ $rc -eq 0 ]; then
    echo "fuzz $name: ${runs:-?} executions in ${seconds}s, no finding"
  else
    status=1
    echo "fuzz $name: FINDING after ${runs:-?} executions (log $log):"
    grep -E '^(==[0-9]+==ERROR|SUMMARY|.*oracle failed|.*runtime error|.*Test unit written)' "$log" | sort -u | head -8
  fi
done
exit $status
