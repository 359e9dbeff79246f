#!/usr/bin/env bash
# The long fuzz run: every target of a fuzz build for RUNS inputs (default
# 1,000,000) or SECONDS seconds, whichever ends first (default: no time
# bound but a day), all at once with at most JOBS running (default: one per
# core), each one process on one core. Ends with a table per target:
# inputs run, inputs per second, coverage (edges, features), corpus and
# findings; the runs stay in <build>/tests/fuzz/long/<corpus>/.
# usage: fuzz-long.sh BUILD-DIR [RUNS] [SECONDS] [JOBS]
set -uo pipefail
cd "$(dirname "$0")/.."
[[ $# -ge 1 ]] || { echo "usage: $0 build-dir [runs] [seconds] [jobs]" >&2; exit 2; }
build=$1 runs=${2:-1000000} seconds=${3:-86400} jobs=${4:-$(nproc)}
list="$build/tests/fuzz/targets.txt"
[[ -f "$list" ]] || { echo "no fuzz targets listed in $list (build the fuzz configuration)" >&2; exit 2; }
"$build/tests/fuzz/pelkor-fuzz-seeds" "$build/tests/fuzz/seeds" || exit 1
out="$build/tests/fuzz/long"
mkdir -p "$out"
names=()
while read -r target seeds; do
  name=$(basename "$seeds")
  names+=("$name")
  while (( $(jobs -rp | wc -l) >= jobs )); do wait -n; done
  ( bash tools/run-fuzzer.sh "$target" "$seeds" "$out/$name" "$seconds" "$runs" >"$out/$name.log" 2>&1
    echo $? >"$out/$name.status" ) &
done <"$list"
wait
status=0
printf '%-14s %12s %10s %8s %8s %8s %9s\n' target inputs "inputs/s" edges features corpus findings
for name in "${names[@]}"; do
  log="$out/$name.log"
  stat() { sed -n "s/^stat::$1: *//p" "$log" | tail -1; }
  last=$(grep -E '^#[0-9]+' "$log" | tail -1)
  edges=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  features=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corpus=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$last")
  findings=$(find "$out/$name/artifacts" -type f 2>/dev/null | wc -l)
  [[ "$(cat "$out/$name.status" 2>/dev/null)" == 0 ]] || { status=1; (( findings > 0 )) || findings=failed; }
  printf '%-14s %12s %10s %8s %8s %8s %9s\n' "$name" "$(stat number_of_executed_units)" \
         "$(stat average_exec_per_sec)" "${edges:--}" "${features:--}" "${corpus:--}" "$findings"
done
(( status == 0 )) || echo "some targets found something or failed: see $out/<target>.log and $out/<target>/artifacts" >&2
exit $status
