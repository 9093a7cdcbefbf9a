#!/usr/bin/env bash
# Installs what is missing, builds every program (release: the game, the simulator, the
# balance study, the contact sheet) and starts the game, passing on the arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"${CRUMBEAK_JOBS:-$(nproc)}" --target programs
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  # A --quit-after of the caller's stands; without one the virtual screen plays 10 seconds.
  quit=(--quit-after 300)
  for arg in "$@"; do
    if [ "$arg" = --quit-after ]; then quit=(); fi
  done
  echo "play: no display found; starting the game in a virtual screen (xvfb-run)${quit:+ for 10 seconds}"
  exec xvfb-run -a build/release/crumbeak "${quit[@]}" "$@"
fi
exec build/release/crumbeak "$@"
