#!/usr/bin/env bash
# Times pelkor-fx against sox on one 60 s stereo 44.1 kHz float WAV of noise:
# for each effect (default: every catalog entry) its active recipe against
# the sox effect its catalog entry names, in CPU time (user + system, median
# of 5 runs). Prints two ratios per effect: the whole process, and the
# effect's own cost, each side's time less its own pass-through of the same
# file (pelkor-fx copy, plain sox). Ratios are pelkor-fx's time over sox's
# (below 1: pelkor-fx is faster); the goal for counterparts is to be at least
# 1.5 times as fast as sox on the effect's own cost, a ratio of 1/1.5 or less.
#
#   bash bench/compare-sox.sh BUILD_DIR [EFFECT...]
set -euo pipefail
build=${1:?usage: $0 BUILD_DIR [EFFECT...]}
shift
fx="$build/apps/pelkor-fx/pelkor-fx"
[[ -x $fx ]] || { echo "no $fx: build first" >&2; exit 1; }
command -v sox >/dev/null || { echo "sox is missing (make bench installs it)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
in="$work/in.wav"
sox -q -n -r 44100 -c 2 -b 32 -e floating-point "$in" synth 60 whitenoise vol 0.5

# CPU seconds of one run of the command.
cpu_seconds() {
  local TIMEFORMAT='%3U %3S' t
  t=$( { time "$@" >/dev/null 2>&1; } 2>&1 )
  awk '{ printf "%.3f\n", $1 + $2 }' <<<"$t"
}
median_of_5() {
  for _ in 1 2 3 4 5; do cpu_seconds "$@"; done | sort -g | sed -n 3p
}

if [[ $# -eq 0 ]]; then
  mapfile -t effects < <("$fx" list | cut -f1)
else
  effects=("$@")
fi
fx_through=$(median_of_5 "$fx" copy "$in" "$work/through.wav" --quiet)
sox_through=$(median_of_5 sox -q "$in" "$work/through-sox.wav")
echo "60 s stereo 44.1 kHz float WAV, CPU time, median of 5 ($(nproc) cores, $(uname -m)):"
echo "pass-through: pelkor-fx copy ${fx_through} s, sox ${sox_through} s"
for key in "${effects[@]}"; do
  line=$("$fx" params "$key" | grep '^sox	' || true)
  [[ -n $line ]] || { echo "$key: no sox effect named"; continue; }
  sox_effect=$(cut -f2 <<<"$line")
  sox_args=$(cut -f3 <<<"$line")
  kind=$(cut -f4 <<<"$line")
  read -r -a sox_words <<<"$sox_effect $sox_args"
  fx_time=$(median_of_5 "$fx" run "$key" "$in" "$work/out.wav" --recipe active --quiet)
  sox_time=$(median_of_5 sox -q "$in" "$work/out-sox.wav" "${sox_words[@]}")
  awk -v key="$key" -v eff="$sox_effect" -v kind="$kind" -v f="$fx_time" -v s="$sox_time" \
      -v ft="$fx_through" -v st="$sox_through" 'BEGIN {
    whole = s > 0 ? f / s : 0
    fo = f - ft; so = s - st
    own = so > 0 ? fo / so : 0
    goal = ""
    if (kind == "counterpart")
      goal = own > 0 && own * 1.5 <= 1 ? "  (goal 1.5x as fast: met)" : "  (goal 1.5x as fast: missed)"
    printf "%s against %s (%s): pelkor-fx %.3f s, sox %.3f s: whole %.2fx; own cost %.3f s against %.3f s: %.2fx%s\n",
           key, eff, kind, f, s, whole, fo, so, own, goal
  }'
done
