#!/usr/bin/env bash
# Installs what the browser build and its tests need on top of the desktop's
# packages: Debian's Emscripten, the tools to unpack Debian source packages
# (the web build compiles its libraries from them) and Chromium with Node for
# the browser tests. Idempotent: returns in seconds when all is present.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten dpkg-dev tcl xz-utils chromium)
# Node from another vendor already brings npm; accept the commands themselves.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

bash scripts/bootstrap.sh "${packages[@]}"
