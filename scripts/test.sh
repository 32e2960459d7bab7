#!/usr/bin/env bash
# Builds everything (release preset) and runs every test. Extra arguments go
# to ctest (e.g. -R Prefs, or -L gl).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh release
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
ctest --test-dir build/release --output-on-failure -j "$(nproc)" --timeout 300 "$@"
