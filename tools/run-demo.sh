#!/usr/bin/env bash
# Plays the plug-in's built-in default through the headless host: 8 s of
# the default pattern into the git-ignored out/ folder.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p out
"$1/apps/pelkor-host/pelkor-host" render --wav out/demo.wav --midi out/demo.mid
echo "wrote out/demo.wav and out/demo.mid"
