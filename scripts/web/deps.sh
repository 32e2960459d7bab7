#!/usr/bin/env bash
# Builds the game's libraries for the browser from Debian's source packages of
# exactly the versions installed for the desktop build, into $RG_WEB_PREFIX.
# Each library is built once per version: a stamp in the cache records it, so
# a second run only checks the stamps.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/env.sh"
jobs="${RG_WEB_JOBS:-$(nproc)}"
src_root="$RG_WEB_CACHE/src"
stamps="$RG_WEB_CACHE/stamps"
mkdir -p "$src_root" "$stamps" "$RG_WEB_PREFIX"

# A private apt configuration whose only entries are deb-src twins of the
# machine's own configured archives, so the system's apt is left untouched.
apt_dir="$RG_WEB_CACHE/apt"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list"
          -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists"
          -o "Dir::Cache=$apt_dir/cache"
          -o "Debug::NoLocking=1")
[ "$(id -u)" -eq 0 ] && apt_opts+=(-o "APT::Sandbox::User=root")
# The index is read at most once an hour (a build fetches several packages).
apt_ready="$apt_dir/ready"
prepare_apt() {
  [ -n "$(find "$apt_ready" -mmin -60 2>/dev/null)" ] && return
  rm -rf "$apt_dir"
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  : > "$apt_dir/sources.list"
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >> "$apt_dir/sources.list"
  fi
  for f in /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" > "$apt_dir/sources.list.d/$(basename "$f")"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed -e 's/^Types:.*/Types: deb-src/' "$f" > "$apt_dir/sources.list.d/$(basename "$f")"
  done
  echo "web deps: reading the source package index" >&2
  apt-get "${apt_opts[@]}" update -qq >&2
  touch "$apt_ready"
}

# Prints the source package name and version of an installed binary package.
source_of() {
  dpkg-query -W -f='${source:Package} ${source:Version}\n' "$1"
}

# Unpacks source package NAME=VERSION into $src_root/NAME-VERSION (once).
fetch_source() {
  local name="$1" version="$2" dir="$src_root/$1-$2"
  if [ ! -d "$dir" ]; then
    prepare_apt
    local tmp="$src_root/.fetch-$name"
    rm -rf "$tmp" && mkdir -p "$tmp"
    (cd "$tmp" && apt-get "${apt_opts[@]}" source -qq --download-only "$name=$version" >/dev/null \
       && dpkg-source --no-check -x ./*.dsc unpacked >/dev/null)
    mv "$tmp/unpacked" "$dir"
    rm -rf "$tmp"
  fi
  echo "$dir"
}

cmake_build() {  # cmake_build SOURCE_DIR BUILD_DIR [cmake options...]
  local src="$1" build="$2"
  shift 2
  rm -rf "$build"
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$RG_WEB_PREFIX" -DCMAKE_PREFIX_PATH="$RG_WEB_PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$RG_WEB_PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 \
    || { tail -40 "$build.log"; return 1; }
  cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 || { tail -40 "$build.log"; return 1; }
  cmake --install "$build" >>"$build.log" 2>&1 || { tail -40 "$build.log"; return 1; }
  rm -rf "$build"
}

build_sdl2() {
  cmake_build "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}
build_freetype() {
  cmake_build "$1" "$2" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
build_sdl2_ttf() {
  cmake_build "$1" "$2" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}
build_sdl2_mixer() {
  # The game's clips are WAV; music goes through the same loader.
  cmake_build "$1" "$2" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OGG=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVE=ON
}
build_bullet() {
  # Same precision as Debian's desktop package (single).
  cmake_build "$1" "$2" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF \
    -DINSTALL_LIBS=ON -DUSE_DOUBLE_PRECISION=OFF -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF
}
build_sqlite3() {
  # No amalgamation ships in Debian: generate sqlite3.c with the host tools,
  # then compile that one file for the browser.
  local src="$1" build="$2"
  rm -rf "$build" && mkdir -p "$build"
  (cd "$build" && "$src/configure" >"$build.log" 2>&1 && make -j "$jobs" sqlite3.c >>"$build.log" 2>&1) \
    || { tail -40 "$build.log"; return 1; }
  # One connection, one thread; exclusive locking keeps WAL's index in memory
  # (the browser's file system has no shared memory).
  emcc -O2 -c "$build/sqlite3.c" -o "$build/sqlite3.o" -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_LOCKING_MODE=1
  mkdir -p "$RG_WEB_PREFIX/include" "$RG_WEB_PREFIX/lib"
  emar rcs "$RG_WEB_PREFIX/lib/libsqlite3.a" "$build/sqlite3.o"
  cp "$build/sqlite3.h" "$build/sqlite3ext.h" "$RG_WEB_PREFIX/include/"
  rm -rf "$build"
}

# Header-only libraries are the desktop's own Debian headers, linked into the
# prefix (never the whole /usr/include, whose C headers would shadow the
# browser's); stb's image code is compiled once into libstb.a.
link_headers() {
  mkdir -p "$RG_WEB_PREFIX/include" "$RG_WEB_PREFIX/lib"
  for dir in glm nlohmann spdlog fmt stb; do
    ln -sfn "/usr/include/$dir" "$RG_WEB_PREFIX/include/$dir"
  done
  local build="$RG_WEB_CACHE/build-stb"
  rm -rf "$build" && mkdir -p "$build"
  printf '#define STB_IMAGE_IMPLEMENTATION\n#include <stb/stb_image.h>\n' > "$build/image.c"
  printf '#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb/stb_image_write.h>\n' > "$build/image_write.c"
  emcc -O2 -I"$RG_WEB_PREFIX/include" -c "$build/image.c" -o "$build/image.o"
  emcc -O2 -I"$RG_WEB_PREFIX/include" -c "$build/image_write.c" -o "$build/image_write.o"
  rm -f "$RG_WEB_PREFIX/lib/libstb.a"
  emar rcs "$RG_WEB_PREFIX/lib/libstb.a" "$build/image.o" "$build/image_write.o"
  rm -rf "$build"
}
header_versions="$(dpkg-query -W -f='${Version}+' libglm-dev nlohmann-json3-dev libspdlog-dev libfmt-dev libstb-dev)"
if [ ! -f "$stamps/headers-$header_versions" ]; then
  echo "web deps: header-only libraries and stb"
  link_headers
  touch "$stamps/headers-$header_versions"
fi

# binary package whose version the desktop uses -> how to build its source
libs=(
  "libsdl2-dev build_sdl2"
  "libfreetype-dev build_freetype"
  "libsdl2-ttf-dev build_sdl2_ttf"
  "libsdl2-mixer-dev build_sdl2_mixer"
  "libbullet-dev build_bullet"
  "libsqlite3-dev build_sqlite3"
)
for entry in "${libs[@]}"; do
  read -r binary builder <<<"$entry"
  read -r name version <<<"$(source_of "$binary")"
  stamp="$stamps/$name-$version"
  [ -f "$stamp" ] && continue
  echo "web deps: building $name $version"
  start=$SECONDS
  dir="$(fetch_source "$name" "$version")"
  "$builder" "$dir" "$RG_WEB_CACHE/build-$name"
  echo "web deps: $name $version built in $((SECONDS - start)) s"
  touch "$stamp"
done
