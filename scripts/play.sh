#!/usr/bin/env bash
# Builds the game and starts it: in a window when a display exists, otherwise
# a headless autoplay run that prints what happened. Extra arguments go to
# the game (e.g. --level 3).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh release
game=build/release/app/rearguard
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
echo "no display: running a headless autoplay battle instead"
exec "$game" --headless --autoplay --frames 3600 "$@"
