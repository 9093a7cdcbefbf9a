#!/usr/bin/env bash
# Installs what is missing, builds the game (release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"${CRUMBEAK_JOBS:-$(nproc)}" --target crumbeak
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "play: no display found; starting the game in a virtual screen for 10 seconds (xvfb-run)"
  exec xvfb-run -a build/release/crumbeak --quit-after 300
fi
exec build/release/crumbeak "$@"
