#!/usr/bin/env bash
# Builds SDL2, FreeType, SDL2_image, SDL2_ttf and SDL2_mixer for the web (Emscripten, static)
# from Debian's source packages, at the versions the desktop build uses, into a cache folder.
# Emscripten's own ports download from the network, which our machines do not reach.
# Prints the cache folder (the prefix to build the game against) on its last line.
# CRUMBEAK_WEB_CACHE overrides the cache folder; a finished cache is reused as it stands.
set -euo pipefail
cd "$(dirname "$0")/.."

cache="${CRUMBEAK_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/crumbeak/web-libs}"
# The recipe's own hash names the prefix, so a change here rebuilds instead of reusing.
recipe="$(sha256sum "$0" | cut -c1-12)"
prefix="$cache/$recipe"
if [ -f "$prefix/.done" ]; then
  echo "$prefix"
  exit 0
fi
export NODE_PATH=/usr/share/nodejs # em++ finds its JavaScript tools there on Debian

as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi

# A deb-src entry beside each deb one, so apt-get source finds the sources.
if ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; then
  echo "web-libs: adding deb-src entries for Debian's source packages" >&2
  list=/etc/apt/sources.list.d/crumbeak-deb-src.sources
  tmp="$(mktemp)"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && [ "$f" != "$list" ] || continue
    # deb822 stanzas: keep those whose URIs are Debian's, as deb-src.
    awk 'BEGIN{RS=""; ORS="\n\n"} /Types:[^\n]*deb/ && /debian\.org/ {sub(/Types:[^\n]*/, "Types: deb-src"); print}' "$f" >>"$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb [^#]*debian\.org' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$tmp.list" || true
    [ -s "$tmp.list" ] && "${as_root[@]}" cp "$tmp.list" /etc/apt/sources.list.d/crumbeak-deb-src.list
  fi
  [ -s "$tmp" ] && "${as_root[@]}" cp "$tmp" "$list"
  rm -f "$tmp" "$tmp.list"
  "${as_root[@]}" apt-get update -qq
fi

src="$cache/src"
work="$cache/work-$recipe"
rm -rf "$work"
mkdir -p "$src" "$work" "$prefix"

# Each source package at the version of the installed desktop library it stands for.
for entry in libsdl2:libsdl2-2.0-0 freetype:libfreetype6 libsdl2-image:libsdl2-image-2.0-0 \
  libsdl2-ttf:libsdl2-ttf-2.0-0 libsdl2-mixer:libsdl2-mixer-2.0-0; do
  pkg="${entry%%:*}"
  [ -f "$src/.$pkg" ] && continue
  ver="$(dpkg-query -W -f='${source:Version}' "${entry#*:}" 2>/dev/null || true)"
  echo "web-libs: fetching the source of $pkg ${ver:-(newest)}" >&2
  sandbox=()
  [ "$(id -u)" -eq 0 ] && sandbox=(-o APT::Sandbox::User=root) # root's own folder: _apt cannot write there
  # The desktop's own version, or the newest the mirror still has.
  (cd "$src" && { apt-get source -qq "${sandbox[@]}" ${ver:+"$pkg=$ver"} >/dev/null 2>&1 ||
    apt-get source -qq "${sandbox[@]}" "$pkg" >/dev/null; })
  touch "$src/.$pkg"
done

srcdir() { find "$src" -maxdepth 1 -mindepth 1 -type d -iname "$1-[0-9]*" | sort | tail -1; }

jobs="${CRUMBEAK_JOBS:-$(nproc)}"
# Waits for every build started in the background; stops at the first that failed.
wait_all() {
  local pid
  for pid in $(jobs -p); do wait "$pid" || exit 1; done
}

build() {
  local name="$1" dir="$2"
  shift 2
  echo "web-libs: building $name ($(basename "$dir"))" >&2
  # Optimised for size, as bitcode the game's link optimises whole with its own code.
  emcmake cmake -S "$dir" -B "$work/$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_C_FLAGS_RELEASE="-Oz -flto -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-Oz -flto -DNDEBUG" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    "$@" >"$work/$name.configure.log" 2>&1 || {
    tail -30 "$work/$name.configure.log" >&2
    exit 1
  }
  cmake --build "$work/$name" -j"$jobs" >"$work/$name.build.log" 2>&1 || {
    tail -30 "$work/$name.build.log" >&2
    exit 1
  }
  cmake --install "$work/$name" >/dev/null
}

# Configuring is slow (every check links a program): what does not depend on the other
# libraries is configured side by side.
build sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON &
build freetype "$(srcdir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON &
wait_all
build sdl2_image "$(srcdir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF &
build sdl2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF &
build sdl2_mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_DEPS_SHARED=OFF &
wait_all
# nlohmann-json is headers only: Debian's copy, where the web compiler looks.
cp -r /usr/include/nlohmann "$prefix/include/"

rm -rf "$work"
# Libraries an earlier recipe built are not used again.
find "$cache" -mindepth 1 -maxdepth 1 -regextype egrep -regex '.*/(work-)?[0-9a-f]{12}' ! -name "$recipe" -exec rm -rf {} +
touch "$prefix/.done"
echo "$prefix"
