#!/usr/bin/env bash
# Runs ctest in every given build folder at once, with HOME and the XDG
# folders pointed at empty scratch folders, and fails when any test fails
# or when a test wrote into them (tests must use their own settings folder).
set -uo pipefail
cd "$(dirname "$0")/.."
[[ $# -ge 1 ]] || { echo "usage: $0 build-dir..." >&2; exit 2; }
jobs=$(nproc)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/config"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config"
unset PELKOR_CONFIG_DIR
pids=()
for dir in "$@"; do
  ctest --test-dir "$dir" -j "$jobs" --timeout 300 --output-on-failure \
        >"$scratch/$(basename "$dir").log" 2>&1 &
  pids+=($!)
done
status=0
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
  i=$((i + 1))
done
if [[ -n "$(find "$scratch/home" "$scratch/config" -mindepth 1 -print -quit)" ]]; then
  echo "Tests wrote into HOME or XDG_CONFIG_HOME:" >&2
  find "$scratch/home" "$scratch/config" -mindepth 1 >&2
  status=1
fi
exit $status
