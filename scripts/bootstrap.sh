#!/usr/bin/env bash
# Installs every Debian package the game needs to build, run and test, and
# any further packages named on the command line (scripts that need more,
# such as scripts/balance.sh, pass theirs).
# Idempotent: when everything is present it only checks and returns in seconds;
# the package index is refreshed only when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libepoxy-dev libgl1-mesa-dri libegl1 libegl-mesa0
  libbullet-dev libglm-dev nlohmann-json3-dev libsqlite3-dev libspdlog-dev libstb-dev
  fonts-dejavu-core fonts-wqy-microhei fonts-noto-cjk
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  python3 python3-fonttools
  strace
  clang libclang-rt-14-dev clang-format
  default-jdk-headless
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "bootstrap: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
