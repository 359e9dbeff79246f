#!/usr/bin/env bash
# Source checks run as a test: no code calls the C runtime's rand/srand (the
# library's own 15-bit generator keeps results equal on every platform).
set -uo pipefail
cd "$(dirname "$0")/.."
dirs=()
for d in platform foundation widgets plugin host editor samples effects resources apps bench tests; do
  [[ -d $d ]] && dirs+=("$d")
done
hits=$(grep -rnE --include='*.cpp' --include='*.h' '(^|[^A-Za-z0-9_:.>])(std::)?s?rand[[:space:]]*\(' "${dirs[@]}" || true)
if [[ -n "$hits" ]]; then
  echo "The runtime's rand/srand is called; use libraryRand/librarySrand:"
  echo "$hits"
  exit 1
fi
echo "source checks passed"
