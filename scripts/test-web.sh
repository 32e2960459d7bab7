#!/usr/bin/env bash
# Builds the browser version and tests it in Debian's Chromium (headless,
# SwiftShader WebGL 2): the garage draws, a level-1 autoplay wins, the save
# survives a reload, a touch on START starts a battle. Screenshots go to
# build/web/test-results/. Prints "N passed, N failed"; non-zero on a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-web.sh
source scripts/web/env.sh
source scripts/web/harness.sh
# The figure the browser's level-1 autoplay is held against: the game time of
# the same run headless on the desktop (when the desktop game is built).
headless_seconds=""
if [ -x build/release/app/rearguard ]; then
  data_dir="$(mktemp -d)"
  headless_seconds="$(SDL_AUDIODRIVER=dummy build/release/app/rearguard --headless --level=1 --autoplay \
      --seed=1 --data-dir="$data_dir" 2>&1 | sed -n 's/.*ran [0-9]* frames (\([0-9.]*\) game seconds).*/\1/p')" \
    || headless_seconds=""
  rm -rf "$data_dir"
fi
NODE_PATH="$RG_HARNESS_MODULES" RG_HEADLESS_LEVEL1_SECONDS="$headless_seconds" \
  node tests/web/run.cjs build/web build/web/test-results
