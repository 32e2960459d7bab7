#!/usr/bin/env bash
# Builds the browser version into build/web/ (rearguard.html, .js, .wasm,
# .data): installs what is missing, builds the desktop build's generated
# content (build/release), the libraries from Debian's source packages once
# per version (cached in ~/.cache/rearguard-web, or $RG_WEB_CACHE), then the
# game. Serve build/web/ and open rearguard.html;
# the query string is the command line (rearguard.html?level=3&autoplay&seed=1).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
bash scripts/bootstrap-web.sh
# The generated content (sounds, cut font, gun pictures drawn with GL) comes
# from the desktop build, which the page packs.
if [ ! -f build/release/build.ninja ]; then
  cmake --preset release ${RG_WERROR:+-DRG_WERROR="$RG_WERROR"} >/dev/null
fi
cmake --build build/release -j "${RG_WEB_JOBS:-$(nproc)}" --target rg_generated_content
bash scripts/web/deps.sh
source scripts/web/env.sh
if [ ! -f build/web/build.ninja ]; then
  cmake --preset web >/dev/null
fi
cmake --build build/web -j "${RG_WEB_JOBS:-$(nproc)}" --target rearguard
ls -l build/web/rearguard.html build/web/rearguard.js build/web/rearguard.wasm build/web/rearguard.data
