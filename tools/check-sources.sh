#!/usr/bin/env bash
# Source checks run as a test:
# - no code calls the C runtime's rand/srand (the library's own 15-bit
#   generator keeps results equal on every platform);
# - the floors hold: each library folder (a CMakeLists.txt calling
#   pelkor_library) includes only headers of its own folder and of the
#   folders its library reaches through the DEPS of the CMakeLists.txt files,
#   and no library reaches itself. tests/, bench/ and apps/ stand above it.
#
#   tools/check-sources.sh [SOURCE-TREE]    (the repository by default)
set -uo pipefail
cd "${1:-$(dirname "$0")/..}" || exit 2
status=0

dirs=()
for d in platform foundation widgets plugin host editor samples effects resources apps bench tests; do
  [[ -d $d ]] && dirs+=("$d")
done
hits=$(grep -rnE --include='*.cpp' --include='*.h' '(^|[^A-Za-z0-9_:.>])(std::)?s?rand[[:space:]]*\(' "${dirs[@]}" || true)
if [[ -n "$hits" ]]; then
  echo "The runtime's rand/srand is called; use libraryRand/librarySrand:"
  echo "$hits"
  status=1
fi

# Every CMakeLists.txt of the source tree but those above the rule.
mapfile -t lists < <(find . -path ./build -prune -o -path ./out -prune -o -path './build-*' -prune \
  -o -path ./.git -prune -o -path ./tests -prune -o -path ./bench -prune -o -path ./apps -prune \
  -o -name CMakeLists.txt -print | sed 's|^\./||' | sort)

# One line per library: "folder target dep...", from pelkor_library(NAME DEPS ...)
# and any target_link_libraries(NAME ...) of the same file.
libraries=$(awk '
  FNR == 1 { folder = FILENAME; sub(/\/?CMakeLists\.txt$/, "", folder); if (folder == "") folder = "." }
  { sub(/#.*/, ""); text[FILENAME] = text[FILENAME] " " $0; folders[FILENAME] = folder }
  END {
    for (f in text) {
      t = text[f]
      while (match(t, /(pelkor_library|target_link_libraries)[ \t]*\([^)]*\)/)) {
        call = substr(t, RSTART, RLENGTH); t = substr(t, RSTART + RLENGTH)
        kind = call; sub(/[ \t]*\(.*/, "", kind)
        sub(/^[^(]*\(/, "", call); sub(/\)$/, "", call)
        n = split(call, w, /[ \t]+/); first = ""; deps = ""
        for (i = 1; i <= n; i++) {
          if (w[i] == "") continue
          if (first == "") { first = w[i]; continue }
          if (w[i] ~ /^(DEPS|PUBLIC|PRIVATE|INTERFACE)$/) continue
          deps = deps " " w[i]
        }
        if (kind == "pelkor_library") { owner[first] = folders[f]; link[first] = link[first] deps }
        else extra[first] = extra[first] deps
      }
    }
    for (name in owner) print owner[name], name, link[name] extra[name]
  }' "${lists[@]}" | sort)

if [[ -z $libraries ]]; then
  echo "No CMakeLists.txt in $(pwd) calls pelkor_library(): nothing to hold to the floors"
  exit 1
fi
declare -A folderOf targetOf depsOf
while read -r folder target deps; do
  folderOf[$target]=$folder
  targetOf[$folder]=$target
  depsOf[$target]=$deps
done <<< "$libraries"

# The folders a library reaches through its DEPS, and any circle on the way.
declare -A reach state
path=() circle=""
visit() {
  local target=$1 dep found="" i
  state[$target]=open
  path+=("$target")
  for dep in ${depsOf[$target]}; do
    [[ -n ${folderOf[$dep]+x} ]] || continue  # a system package
    if [[ ${state[$dep]:-} == open ]]; then
      if [[ -z $circle ]]; then
        for ((i = 0; i < ${#path[@]}; i++)); do
          [[ ${path[i]} == "$dep" || -n $circle ]] && circle+="${path[i]} -> "
        done
        circle+=$dep
      fi
      continue
    fi
    [[ ${state[$dep]:-} == done ]] || visit "$dep"
    found+=" ${folderOf[$dep]} ${reach[$dep]}"
  done
  reach[$target]=$(tr ' ' '\n' <<< "$found" | sort -u | tr '\n' ' ')
  state[$target]=done
  unset 'path[${#path[@]}-1]'
}
for target in "${!folderOf[@]}"; do
  [[ ${state[$target]:-} == done ]] || visit "$target"
done
if [[ -n $circle ]]; then
  echo "The DEPS of the CMakeLists.txt files run in a circle: $circle"
  status=1
fi

# A folder of sources with no library of its own would escape the rule; a
# program's folder (a build-time tool, say) stands above it, as apps/ does.
tops=$(find . -mindepth 1 -maxdepth 1 -type d ! -name '.*' ! -name build ! -name 'build-*' ! -name out \
  ! -name tests ! -name bench ! -name apps ! -name tools ! -name cmake -printf '%f ')
for folder in $(find $tops \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.c' \) -printf '%h\n' | sort -u); do
  if [[ -z ${targetOf[$folder]+x} ]] && ! grep -qs 'add_executable' "$folder/CMakeLists.txt"; then
    echo "$folder holds sources, but no pelkor_library() in $folder/CMakeLists.txt makes them a library"
    status=1
  fi
done

# Each library folder's own sources (its subfolders are libraries of their own).
# Only includes that name a folder of this tree are held to the rule.
includeFault=0
roots=" $(find . -mindepth 1 -maxdepth 1 -type d ! -name '.*' -printf '%f ') "
for folder in "${!targetOf[@]}"; do
  target=${targetOf[$folder]}
  sources=("$folder"/*.h "$folder"/*.hpp "$folder"/*.cpp "$folder"/*.c)
  existing=()
  for f in "${sources[@]}"; do [[ -e $f ]] && existing+=("$f"); done
  (( ${#existing[@]} )) || continue
  allowed=" $folder ${reach[$target]} "
  bad=$(grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*/[^"]*"' "${existing[@]}" |
    awk -v allowed="$allowed" -v target="$target" -v roots="$roots" '{
      line = $0; include = line; sub(/^[^"]*"/, "", include); sub(/".*$/, "", include)
      dir = include; sub(/\/[^\/]*$/, "", dir)
      top = include; sub(/\/.*$/, "", top)
      if (index(roots, " " top " ") != 0 && index(allowed, " " dir " ") == 0) {
        split(line, at, ":")
        printf "%s:%s: #include \"%s\": %s is not among the folders %s reaches\n", at[1], at[2], include, dir, target
      }
    }')
  if [[ -n $bad ]]; then
    echo "$bad"
    includeFault=1
  fi
done
if (( includeFault )); then
  echo "A library includes only its own folder's headers and those of the folders its DEPS reach."
  status=1
fi

(( status == 0 )) && echo "source checks passed"
exit $status
