#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time (or number of inputs) from its
# seed folder and fails on any crash, hang, leak or sanitizer report. The
# grown corpus and crash inputs stay under the run folder, which starts
# empty each time so that a run is repeatable (fixed seed); the targets'
# scratch files go to a folder in /dev/shm when there is one (a preset save
# syncs its file: on a disk that costs more than the input), removed after.
# usage: run-fuzzer.sh FUZZER SEED-DIR RUN-DIR SECONDS [RUNS]
#   RUNS, when given and not 0, ends the run after that many inputs (SECONDS still bounds it).
set -euo pipefail
[[ $# -eq 4 || $# -eq 5 ]] || { echo "usage: $0 fuzzer seed-dir run-dir seconds [runs]" >&2; exit 2; }
# Absolute paths: a target may work in a folder of its own.
fuzzer=$(realpath "$1") seeds=$(realpath "$2") run=$(realpath -m "$3") seconds=$4 runs=${5:-0}
[[ -d "$seeds" && -n "$(ls -A "$seeds")" ]] || { echo "no seeds in $seeds" >&2; exit 1; }
rm -rf "$run"
mkdir -p "$run/corpus" "$run/artifacts"
if [[ -d /dev/shm && -w /dev/shm ]]; then
  scratch=$(mktemp -d /dev/shm/pelkor-fuzz.XXXXXX)
else
  scratch="$run/tmp"
  mkdir -p "$scratch"
fi
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
limits=(-max_total_time="$seconds")
[[ "$runs" == 0 ]] || limits+=(-runs="$runs")
status=0
"$fuzzer" -seed=1 "${limits[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
          -artifact_prefix="$run/artifacts/" "$run/corpus" "$seeds" || status=$?
if [[ $status -ne 0 || -n "$(ls -A "$run/artifacts")" ]]; then
  echo "fuzzing with $(basename "$fuzzer") failed (exit $status); inputs kept in $run/artifacts:" >&2
  ls -l "$run/artifacts" >&2
  exit 1
fi
