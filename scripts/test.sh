#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in the release build
# with warnings as errors, and in the address + undefined-behaviour sanitizer build.
# Ends with the window smoke test under a virtual screen.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs="$(nproc)"

for preset in ci asan; do
  echo "== $preset: build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  echo "== $preset: tests"
  ctest --preset "$preset" -j"$jobs"
done

echo "== window: opens under a virtual screen, plays 90 frames and closes cleanly"
SDL_AUDIODRIVER=dummy xvfb-run -a build/ci/crumbeak --quit-after 90
echo "== all tests passed"
