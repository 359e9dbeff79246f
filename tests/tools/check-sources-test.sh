#!/usr/bin/env bash
# Holds tools/check-sources.sh to what it promises: on a tiny tree of two
# libraries it passes what the DEPS allow and fails an include against them,
# a circle of DEPS, a source folder without a library and a call of the
# runtime's rand; on a copy of this repository it fails an include that
# runs up a floor, naming file, line and include.
set -uo pipefail
repo=$(realpath "$(dirname "$0")/../..")
check="$repo/tools/check-sources.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# expect pass|fail TREE TEXT: the check's verdict on TREE, and TEXT in its output.
expect() {
  local want=$1 tree=$2 text=$3 output got=pass
  output=$(bash "$check" "$tree" 2>&1) || got=fail
  if [[ $got != "$want" ]] || ! grep -qF -- "$text" <<< "$output"; then
    echo "FAILED ($case): expected $want with '$text', got $got:"
    echo "$output"
    failures=$((failures + 1))
  fi
}

# A fresh tiny tree: low (no DEPS), high (DEPS low), top (DEPS high).
tiny() {
  local t="$scratch/tiny$((++trees))"
  mkdir -p "$t/low" "$t/high" "$t/top"
  echo 'pelkor_library(fx_low)' > "$t/low/CMakeLists.txt"
  echo 'pelkor_library(fx_high DEPS fx_low)' > "$t/high/CMakeLists.txt"
  echo 'pelkor_library(fx_top DEPS fx_high)' > "$t/top/CMakeLists.txt"
  printf '#pragma once\nint low();\n' > "$t/low/Low.h"
  printf '#include "low/Low.h"\n\nint low() { return 1; }\n' > "$t/low/Low.cpp"
  printf '#pragma once\nint high();\n' > "$t/high/High.h"
  printf '#include "high/High.h"\n#include "low/Low.h"\n#include <vector>\nint high() { return low(); }\n' \
    > "$t/high/High.cpp"
  printf '#include "low/Low.h"\n#include "high/High.h"\nint top() { return low() + high(); }\n' > "$t/top/Top.cpp"
  echo "$t"
}
trees=0

case="includes the DEPS reach, directly and through another library"
t=$(tiny); expect pass "$t" "source checks passed"

case="an include against the DEPS"
t=$(tiny); sed -i '1a #include "high/High.h"' "$t/low/Low.cpp"
expect fail "$t" 'low/Low.cpp:2: #include "high/High.h": high is not among the folders fx_low reaches'

case="a circle of DEPS"
t=$(tiny); echo 'pelkor_library(fx_low DEPS fx_top)' > "$t/low/CMakeLists.txt"
expect fail "$t" "run in a circle"

case="a tree without libraries"
mkdir "$scratch/empty"
expect fail "$scratch/empty" "nothing to hold to the floors"

case="sources without a library"
t=$(tiny); mkdir "$t/stray"; printf '#pragma once\n' > "$t/stray/Stray.h"
expect fail "$t" "stray holds sources"

case="the runtime's rand"
t=$(tiny); echo 'int roll() { return rand(); }' >> "$t/high/High.cpp"
expect fail "$t" "rand/srand is called"

# A copy of this repository's libraries: their CMakeLists.txt files and sources.
copy="$scratch/repository"
mkdir -p "$copy"
(cd "$repo" && find . \( -path ./.git -o -path ./build -o -path './build-*' -o -path ./out -o -path ./tests \
    -o -path ./bench -o -path ./apps \) -prune -o \
    \( -name CMakeLists.txt -o -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.c' \) -print |
  xargs cp --parents -t "$copy")

case="this repository as it stands"
expect pass "$copy" "source checks passed"

# upward FILE INCLUDE: the copy with INCLUDE added as FILE's second line.
upward() {
  local file=$1 include=$2
  cp "$repo/$file" "$copy/$file"
  case="$file including $include"
  sed -i "1a #include \"$include\"" "$copy/$file"
  expect fail "$copy" "$file:2: #include \"$include\""
  cp "$repo/$file" "$copy/$file"
}
upward plugin/synth/SynthVoices.cpp plugin/HvUniClient.h
upward effects/base/HvEffect.cpp plugin/engine/EngineBlock.h
upward plugin/display/DisplaySources.cpp plugin/HvUniClient.h

case="the copy with every include put back"
expect pass "$copy" "source checks passed"

(( failures == 0 )) && echo "check-sources holds its rules"
exit $(( failures > 0 ))
