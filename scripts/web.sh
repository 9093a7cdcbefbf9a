#!/usr/bin/env bash
# Installs what is missing, builds the web game and serves it on a loopback port.
#   scripts/web.sh [--port N] [--build-only] [--host-preset PRESET]
# The page is built into build/web/page. The desktop build of the host preset (release by
# default) makes the web assets: its synthesiser renders the sounds, which are then
# compressed, and the fonts are cut down to the game's texts.
set -euo pipefail
cd "$(dirname "$0")/.."

port=8080
serve=1
host=release
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port="$2"; shift 2 ;;
    --build-only) serve=0; shift ;;
    --host-preset) host="$2"; shift 2 ;;
    *) echo "usage: scripts/web.sh [--port N] [--build-only] [--host-preset PRESET]" >&2; exit 2 ;;
  esac
done

scripts/deps.sh web
prefix="$(scripts/web-libs.sh | tail -1)"
jobs="${CRUMBEAK_JOBS:-$(nproc)}"

# Workbox, which writes the page's offline worker: npm's workbox-build at the versions
# tools/web/package-lock.json pins, installed once per lock into the cache.
workbox="$(scripts/npm-cache.sh tools/web)"

echo "== web: assets (desktop build '$host')"
cmake --preset "$host" >/dev/null
cmake --build --preset "$host" -j"$jobs" --target crumbeak_web_assets

echo "== web: the game"
export NODE_PATH=/usr/share/nodejs # em++ finds its JavaScript tools there on Debian
# Built against other libraries (the recipe changed): configure anew.
if [ "$(cat build/web/.libs 2>/dev/null)" != "$prefix" ]; then rm -rf build/web; fi
if [ ! -f build/web/CMakeCache.txt ]; then
  emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release -DCRUMBEAK_TESTS=OFF -DCRUMBEAK_BENCH=OFF \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCRUMBEAK_WEB_ASSETS="$PWD/build/$host/web-assets" -DCRUMBEAK_WEB_ICONS="$PWD/build/$host/web-icons" \
    -DCRUMBEAK_WORKBOX="$workbox/node_modules" >/dev/null
else
  cmake -S . -B build/web -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCRUMBEAK_WEB_ASSETS="$PWD/build/$host/web-assets" -DCRUMBEAK_WEB_ICONS="$PWD/build/$host/web-icons" \
    -DCRUMBEAK_WORKBOX="$workbox/node_modules" >/dev/null
fi
echo "$prefix" >build/web/.libs
cmake --build build/web -j"$jobs"
page="$PWD/build/web/page"
echo "web: page in $page"

if [ "$serve" -eq 1 ]; then
  exec /usr/bin/python3 tools/web/serve.py "$page" --port "$port"
fi
