#!/usr/bin/env bash
# Instructions per 512-frame block of the engine-speed cases, counted by
# callgrind over the plug-in's processReplacing alone: counts repeat exactly
# from run to run, where times on a shared machine move by a third. Prints
# each case's count and the ratios the speed goals are about.
#
#   bash bench/count-instructions.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: $0 BUILD_DIR}
driver="$build/bench/pelkor-block-driver"
[[ -x $driver ]] || { echo "no $driver: build first" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is missing (make bench installs it)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

declare -A count
# The resting cases run 70 s of audio, so that the delay's lines settle as they would.
for entry in off:6000 off-playing:6000 rest:6000 one-voice:600 one-voice-scalar:600 eight-voices:300 \
             eight-voices-scalar:300; do
  name=${entry%%:*}
  blocks=${entry##*:}
  valgrind --tool=callgrind --callgrind-out-file="$work/$name" --toggle-collect='HvUniClient::processReplacing*' \
    "$driver" "$name" "$blocks" >/dev/null 2>"$work/$name.log" || { cat "$work/$name.log" >&2; exit 1; }
  total=$(callgrind_annotate "$work/$name" | awk '/PROGRAM TOTALS/ && !seen { gsub(",", "", $1); print $1; seen = 1 }')
  count[$name]=$((total / blocks))
  printf '%-22s %12d instructions per block\n' "$name" "${count[$name]}"
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
echo
echo "synthesizer on at rest over off:         $(ratio "${count[rest]}" "${count[off]}")x"
echo "synthesizer on at rest over off, playing: $(ratio "${count[rest]}" "${count[off-playing]}")x"
echo "one voice, scalar over banks:            $(ratio "${count[one-voice-scalar]}" "${count[one-voice]}")x"
echo "eight voices and the delay, scalar over banks: $(ratio "${count[eight-voices-scalar]}" "${count[eight-voices]}")x"
