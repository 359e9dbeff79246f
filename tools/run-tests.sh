#!/usr/bin/env bash
# Runs ctest in every given build folder at once, with HOME and the XDG
# folders pointed at empty scratch folders, and fails when any test fails
# or when a test wrote into them (tests must use their own settings folder).
# The last line sums every build: "tests: N passed, N failed"; skipped tests,
# if any, are counted on the line before it.
set -uo pipefail
cd "$(dirname "$0")/.."
[[ $# -ge 1 ]] || { echo "usage: $0 build-dir..." >&2; exit 2; }
jobs=$(nproc)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/config"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config"
unset PELKOR_CONFIG_DIR
# A build under ThreadSanitizer: any report fails its test; the suppressions
# name the runtime's own false reports.
export TSAN_OPTIONS="${TSAN_OPTIONS:-suppressions=$PWD/tools/tsan.supp halt_on_error=1 report_signal_unsafe=0}"
pids=()
for dir in "$@"; do
  ctest --test-dir "$dir" -j "$jobs" --timeout 300 --output-on-failure \
        >"$scratch/$(basename "$dir").log" 2>&1 &
  pids+=($!)
done
status=0
passed=0 failed=0 skipped=0
# Counts one ctest log's results; a run that ended without its summary
# counts every test it did not report as passed as failed.
count_results() {
  local log=$1 dir=$2 total p s
  total=$(ctest --test-dir "$dir" -N 2>/dev/null | sed -n 's/^Total Tests: *//p')
  p=$(grep -cE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* +Passed +' "$log")
  s=$(grep -cE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .*\*\*\*Skipped' "$log")
  total=${total:-0}
  passed=$((passed + p))
  skipped=$((skipped + s))
  if (( total > p + s )); then failed=$((failed + total - p - s)); fi
}
i=0
for dir in "$@"; do
  log="$scratch/$(basename "$dir").log"
  if wait "${pids[$i]}"; then
    echo "=== ctest in $dir: passed"
    tail -n 4 "$log"
  else
    echo "=== ctest in $dir: FAILED"
    grep -v -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed' "$log"
    status=1
  fi
  count_results "$log" "$dir"
  i=$((i + 1))
done
if [[ -n "$(find "$scratch/home" "$scratch/config" -mindepth 1 -print -quit)" ]]; then
  echo "Tests wrote into HOME or XDG_CONFIG_HOME:" >&2
  find "$scratch/home" "$scratch/config" -mindepth 1 >&2
  status=1
fi
(( status == 0 || failed > 0 )) || failed=$((failed + 1))
(( skipped == 0 )) || echo "skipped: $skipped"
echo "tests: $passed passed, $failed failed"
exit $status
