#!/usr/bin/env bash
# Measures the browser version's speed as a phone runs it: headless Chromium
# at phone viewports (390x844 and 360x640, three pixels per CSS pixel), the
# page's main thread throttled 4x (a mid-range phone), in the garage, a
# level-1 battle and a crowded level-29 one. Builds first; arguments go to
# tests/web/perf.cjs (--scene level29 --view 390x844@3 --throttle 1
# --profile /tmp/p ... : see there), the last folder named is measured.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-web.sh
source scripts/web/env.sh
source scripts/web/harness.sh
NODE_PATH="$RG_HARNESS_MODULES" node tests/web/perf.cjs build/web "$@"
