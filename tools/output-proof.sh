#!/usr/bin/env bash
# Writes what a user hears, sees and stores, from one release build, so that a
# change meant to keep behaviour can be held against the commit before it:
# the default render and a second one with other settings (WAV, MIDI file,
# session chunk), the default's chunk read back and written again, the
# control list, and the sorted test names. Each command starts on an empty
# settings folder. A WAV file is held by its sound, its format and data
# chunks: the chunk between them is libsndfile's PEAK chunk with the time of
# writing, or padding where the host leaves the peaks out. With a folder of earlier outputs, compares every file
# byte for byte and fails naming each that differs, reads the earlier
# default chunk back and holds what it writes against the earlier one, and
# lists test names added or missing (a missing one fails).
#
#   tools/output-proof.sh BUILD-DIR OUT-DIR [EARLIER-OUT-DIR]
set -uo pipefail
export LC_ALL=C
[[ $# -ge 2 ]] || { echo "usage: $0 build-dir out-dir [earlier-out-dir]" >&2; exit 2; }
build=$(realpath "$1")
mkdir -p "$2"
out=$(realpath "$2")
earlier=${3:+$(realpath "$3")}
host="$build/apps/pelkor-host/pelkor-host"
[[ -x $host ]] || { echo "no pelkor-host in $build" >&2; exit 2; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
mkdir -p "$HOME"
run=0
: > "$out/host.log"
# Runs pelkor-host in the output folder with a settings folder of its own.
host_run() {
  run=$((run + 1))
  mkdir -p "$scratch/settings$run"
  (cd "$out" && PELKOR_CONFIG_DIR="$scratch/settings$run" "$host" "$@" 2>>"$out/host.log") ||
    { echo "pelkor-host $* failed" >&2; exit 1; }
}

host_run render --wav demo.wav --midi demo.mid --session-out default.chunk
host_run render --rate 48000 --block 100 --tempo 93 --bars 4 --notes "E1 D3" --mono --set 20=0.7 \
         --wav alt.wav --midi alt.mid --session-out alt.chunk
host_run render --session-in default.chunk --session-out again.chunk --seconds 1
host_run params > "$out/params.txt"
# The format chunk (after the 12-byte RIFF header) and the data chunk to the end.
sound_of() {
  local at
  at=$(grep -bao data "$1" | head -n 1 | cut -d: -f1)
  head -c 36 "$1" | tail -c +13
  [[ -z $at ]] || tail -c +$((at + 1)) "$1"
}
for wav in demo alt; do sound_of "$out/$wav.wav" > "$out/$wav.sound"; done
# A value-parameterised test whose parameter prints as raw bytes carries
# them in its name, padding included, which differs from build to build: the
# bytes are left out.
ctest --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: //p' |
  sed -E 's/([0-9]+-byte object) <[^>]*>/\1 <...>/g' | sort > "$out/tests.txt"

files=(demo.sound demo.mid default.chunk alt.sound alt.mid alt.chunk again.chunk params.txt)
(cd "$out" && sha256sum "${files[@]}" tests.txt > sha256.txt)
cat "$out/sha256.txt"
[[ -n $earlier ]] || exit 0
host_run render --session-in "$earlier/default.chunk" --session-out earlier-again.chunk --seconds 1
status=0
for f in "${files[@]}"; do
  if ! cmp -s "$earlier/$f" "$out/$f"; then
    echo "differs from $earlier: $f" >&2
    status=1
  fi
done
if ! cmp -s "$earlier/again.chunk" "$out/earlier-again.chunk"; then
  echo "the earlier default chunk, read back and written again, differs from $earlier/again.chunk" >&2
  status=1
fi
(( status == 0 )) && echo "every output file equals its earlier one"
missing=$(comm -23 "$earlier/tests.txt" "$out/tests.txt")
added=$(comm -13 "$earlier/tests.txt" "$out/tests.txt")
[[ -z $added ]] || printf 'tests added:\n%s\n' "$added"
if [[ -n $missing ]]; then
  printf 'tests missing:\n%s\n' "$missing" >&2
  status=1
fi
(( status == 0 )) && echo "every output and test name equals $earlier"
exit $status
