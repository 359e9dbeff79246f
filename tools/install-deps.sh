#!/usr/bin/env bash
# Installs the Debian packages listed in packages.txt (or in the list file
# given) that are missing and generates the locale the tests need. As root it
# installs them; otherwise it names what is missing and fails.
set -euo pipefail
cd "$(dirname "$0")/.."
list=${1:-packages.txt}
mapfile -t wanted < <(grep -v -e '^#' -e '^[[:space:]]*$' "$list")
missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Install them as root (apt-get install ${missing[*]}) or run this as root." >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
# A decimal-comma locale, for the test that settings texts keep their point.
if ! locale -a 2>/dev/null | grep -qx 'de_DE.utf8'; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "Missing locale de_DE.UTF-8: generate it as root (localedef -i de_DE -f UTF-8 de_DE.UTF-8)." >&2
    exit 1
  fi
  echo "Generating the locale de_DE.UTF-8"
  localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
