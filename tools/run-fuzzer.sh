#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time from its seed folder and
# fails on any crash, hang, leak or sanitizer report. Everything it writes
# (the grown corpus, crash inputs, scratch files) stays under the run folder,
# which starts empty each time so that a run is repeatable (fixed seed).
# usage: run-fuzzer.sh FUZZER SEED-DIR RUN-DIR SECONDS
set -euo pipefail
[[ $# -eq 4 ]] || { echo "usage: $0 fuzzer seed-dir run-dir seconds" >&2; exit 2; }
fuzzer=$1 seeds=$2 run=$3 seconds=$4
[[ -d "$seeds" && -n "$(ls -A "$seeds")" ]] || { echo "no seeds in $seeds" >&2; exit 1; }
rm -rf "$run"
mkdir -p "$run/corpus" "$run/artifacts" "$run/tmp"
export TMPDIR="$run/tmp"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
"$fuzzer" -seed=1 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
          -artifact_prefix="$run/artifacts/" "$run/corpus" "$seeds" || status=$?
if [[ $status -ne 0 || -n "$(ls -A "$run/artifacts")" ]]; then
  echo "fuzzing with $(basename "$fuzzer") failed (exit $status); inputs kept in $run/artifacts:" >&2
  ls -l "$run/artifacts" >&2
  exit 1
fi
