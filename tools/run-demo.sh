#!/usr/bin/env bash
# Runs the demo program with its output in the git-ignored demo/ folder.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p demo
"$1/apps/pelkor-demo/pelkor-demo" demo
