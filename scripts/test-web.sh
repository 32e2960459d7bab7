#!/usr/bin/env bash
# Builds the browser version and tests it in Debian's Chromium (headless,
# SwiftShader WebGL 2): the garage draws, a level-1 autoplay wins, the save
# survives a reload, a touch on START starts a battle. Screenshots go to
# build/web/test-results/. Prints "N passed, N failed"; non-zero on a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-web.sh
source scripts/web/env.sh

# The harness's npm packages live in the cache, keyed by the lockfile, so the
# tree stays clean and a second run installs nothing.
lock_hash="$(sha256sum tests/web/package-lock.json | cut -c1-16)"
harness="$RG_WEB_CACHE/harness-$lock_hash"
if [ ! -d "$harness/node_modules/puppeteer-core" ]; then
  rm -rf "$harness.tmp" && mkdir -p "$harness.tmp"
  cp tests/web/package.json tests/web/package-lock.json "$harness.tmp/"
  (cd "$harness.tmp" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  rm -rf "$harness" && mv "$harness.tmp" "$harness"
fi
chromium_path="${RG_CHROMIUM:-$(command -v chromium || true)}"
if [ -z "$chromium_path" ]; then
  echo "test-web: no chromium on PATH (run scripts/bootstrap-web.sh or set RG_CHROMIUM)" >&2
  exit 1
fi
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
RG_CHROMIUM="$chromium_path" NODE_PATH="$harness/node_modules" RG_HEADLESS_LEVEL1_SECONDS="$headless_seconds" \
  node tests/web/run.cjs build/web build/web/test-results
