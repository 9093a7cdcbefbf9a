#!/usr/bin/env bash
# Installs the Debian 12 packages Crumbeak needs to build, play and test, if missing.
# Runs as root, or through sudo when it is there. Prints what it installs.
set -euo pipefail

packages=(
  build-essential cmake pkg-config          # compiler and build
  libsdl2-dev libsdl2-image-dev              # window, input, SVG pictures
  libsdl2-ttf-dev libsdl2-mixer-dev          # text, sound
  nlohmann-json3-dev fonts-nanum             # saves and data, the game's fonts
  googletest libgtest-dev libbenchmark-dev   # tests and benchmarks
  xvfb xauth                                 # the window test without a screen
  clang-format clang-tidy                    # the code layout and lint checks
  clang libclang-rt-14-dev                   # the save loader's fuzz target (libFuzzer)
)
# scripts/deps.sh web: also what the web build and its browser test need.
if [ "${1:-}" = web ]; then
  packages+=(
    emscripten dpkg-dev                      # the compiler; apt-get source for the SDL2 family
    vorbis-tools python3-fonttools           # Ogg sounds, fonts cut down to the game's texts
    python3-brotli                           # the page's files compressed at build time
    chromium chromium-driver python3-selenium python3-pil # the browser test
    webkit2gtk-driver firefox-esr              # ... in WebKit (the iPhone's engine) and Firefox
  )
  # npm fetches puppeteer-core, which drives Firefox in the browser test; any npm on PATH serves.
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "deps: everything needed is installed"
  exit 0
fi

echo "deps: installing ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
