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
# Up to ten game minutes: a boss battle can outlast one minute, and a headless
# run stops as soon as its battle ends (a few tenths of a second of CPU).
exec "$game" --headless --autoplay --frames 36000 "$@"
