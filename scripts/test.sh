#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in the release build
# with warnings as errors, and in the address + undefined-behaviour sanitizer build.
# Then checks the code layout (clang-format) and lints (clang-tidy), and ends with the
# window smoke test under a virtual screen. LeakSanitizer stays off in the sanitizer
# tests: SDL and the graphics drivers keep one-time and per-thread allocations it reports.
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

echo "== code layout (clang-format) and lint (clang-tidy)"
sources=$(git ls-files '*.cpp' '*.h' '*.hpp')
clang-format --dry-run -Werror $sources
git ls-files 'src/*.cpp' | xargs -P "$jobs" -n 4 clang-tidy -p build/ci --quiet \
  --extra-arg=-Wno-unknown-warning-option --warnings-as-errors='*' 2>/dev/null

echo "== window: opens under a virtual screen, plays 90 frames and closes cleanly"
SDL_AUDIODRIVER=dummy xvfb-run -a build/ci/crumbeak --quit-after 90
echo "== all tests passed"
