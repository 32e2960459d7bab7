#!/usr/bin/env bash
# Configures and builds one preset (release by default) after making sure the
# Debian packages are present. RG_WERROR=ON in the environment makes a fresh
# configure treat GCC warnings as errors (CI does).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
bash scripts/bootstrap.sh
jobs="$(nproc)"
if [ ! -f "build/$preset/build.ninja" ]; then
  cmake --preset "$preset" ${RG_WERROR:+-DRG_WERROR="$RG_WERROR"} >/dev/null
fi
cmake --build "build/$preset" -j "$jobs"
