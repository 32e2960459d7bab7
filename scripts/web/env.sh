# Sourced by the web scripts: points Debian's Emscripten at a writable cache and
# config of our own, outside the tree, so its compiler and system libraries can
# be built once and reused. RG_WEB_CACHE moves the whole cache (default
# ~/.cache/rearguard-web).
RG_WEB_CACHE="${RG_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/rearguard-web}"
export RG_WEB_CACHE
mkdir -p "$RG_WEB_CACHE"

rg_emsdk_version="$(dpkg-query -W -f='${Version}' emscripten)"
rg_emcache="$RG_WEB_CACHE/emscripten-$rg_emsdk_version"
if [ ! -f "$rg_emcache/config" ]; then
  rm -rf "$rg_emcache.tmp"
  mkdir -p "$rg_emcache.tmp"
  # Debian ships the system-library cache frozen and read-only.
  cp -r /usr/share/emscripten/cache "$rg_emcache.tmp/cache"
  sed -e 's/^FROZEN_CACHE = .*/FROZEN_CACHE = False/' \
      -e "s|^NODE_JS = .*|NODE_JS = ['/usr/bin/node', '--no-experimental-fetch']|" \
      /usr/share/emscripten/.emscripten > "$rg_emcache.tmp/config"
  printf '\nCACHE = %s\n' "'$rg_emcache/cache'" >> "$rg_emcache.tmp/config"
  rm -rf "$rg_emcache"
  mv "$rg_emcache.tmp" "$rg_emcache"
fi
export EM_CONFIG="$rg_emcache/config"
export EM_CACHE="$rg_emcache/cache"
# Node 20 no longer searches Debian's module folder on its own.
export NODE_PATH=/usr/share/nodejs
# Libraries for the browser live here; only their .pc files may be seen.
RG_WEB_PREFIX="$RG_WEB_CACHE/prefix"
export RG_WEB_PREFIX
export PKG_CONFIG_LIBDIR="$RG_WEB_PREFIX/lib/pkgconfig:$RG_WEB_PREFIX/share/pkgconfig"
unset PKG_CONFIG_PATH
