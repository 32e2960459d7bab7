#!/usr/bin/env bash
# Installs what the browser build and its tests need on top of scripts/bootstrap.sh:
# Debian's Emscripten, the tools to unpack Debian source packages (the web build
# compiles its libraries from them) and Chromium with Node for the browser
# tests. Idempotent: returns in seconds when all is present.
set -euo pipefail

packages=(
  emscripten dpkg-dev tcl xz-utils
  chromium nodejs npm
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# nodejs from another vendor already brings npm; accept the commands themselves.
if command -v npm >/dev/null; then missing=("${missing[@]/npm}"); fi
if command -v node >/dev/null; then missing=("${missing[@]/nodejs}"); fi
read -r -a missing <<<"${missing[*]:-}"

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "bootstrap-web: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
