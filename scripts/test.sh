#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in the release build
# with warnings as errors, and in the address + undefined-behaviour sanitizer build; and
# the tests that run threads a third time, under ThreadSanitizer.
# Then checks the code layout (clang-format) and lints (clang-tidy), fuzzes the save
# loader for a minute, and ends with the window smoke test under a virtual screen. LeakSanitizer stays off in the sanitizer
# tests: SDL and the graphics drivers keep one-time and per-thread allocations it reports.
# Last, the web build is played in headless Chromium (tests/web/browser_test.py), then as on
# a phone in WebKit and Firefox (tests/web/engines_test.py).
# --quick, while working: the layer check, then the release build and its tests only (CI
# runs everything).
set -euo pipefail
cd "$(dirname "$0")/.."
quick=false
case "${1:-}" in
  --quick) quick=true ;;
  "") ;;
  *)
    echo "usage: scripts/test.sh [--quick]" >&2
    exit 2
    ;;
esac
jobs="${CRUMBEAK_JOBS:-$(nproc)}" # CRUMBEAK_JOBS: fewer, on a shared machine

echo "== layers: includes run downwards"
scripts/check-layers.sh

if $quick; then
  scripts/deps.sh
  echo "== release: build"
  cmake --preset release >/dev/null
  cmake --build --preset release -j"$jobs"
  echo "== release: tests"
  ctest --preset release -j"$jobs"
  echo "== quick run passed (the full run: scripts/test.sh)"
  exit 0
fi

scripts/deps.sh web
for preset in ci asan; do
  echo "== $preset: build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  echo "== $preset: tests"
  ctest --preset "$preset" -j"$jobs"
done

echo "== tsan: build and run the tests that run threads"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j"$jobs"
# This ThreadSanitizer cannot map its shadow memory where the kernel randomises addresses
# over more bits than it knows: without that randomisation, where the system allows it.
no_aslr=()
if setarch "$(uname -m)" -R true 2>/dev/null; then no_aslr=(setarch "$(uname -m)" -R); fi
"${no_aslr[@]}" ctest --preset tsan -j"$jobs"

echo "== code layout (clang-format) and lint (clang-tidy)"
sources=$(git ls-files '*.cpp' '*.h' '*.hpp')
clang-format --dry-run -Werror $sources
# The web sources are compiled by the web toolchain only (no entry in build/ci's commands).
# Each run writes to a log of its own, so parallel runs never mix their lines; on a finding
# the logs are shown, without clang-tidy's counts of what it left out of system headers.
tidy_logs=$(mktemp -d)
if ! git ls-files 'src/*.cpp' ':!src/app/web/*' ':!src/platform/web/*' | xargs -P "$jobs" -n 4 sh -c \
  'clang-tidy -p build/ci --quiet --extra-arg=-Wno-unknown-warning-option --warnings-as-errors="*" "$@" \
    >"$0/$$.log" 2>&1' "$tidy_logs"; then
  grep -hvE '^[0-9]+ (warning|error)s? (and [0-9]+ (warning|error)s? )?generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^Use -system-headers' \
    "$tidy_logs"/*.log || true
  rm -rf "$tidy_logs"
  echo "== lint: clang-tidy found the above"
  exit 1
fi
rm -rf "$tidy_logs"

# The save loader's fuzz target, for a minute (scripts/fuzz.sh 1800 runs it for longer).
scripts/fuzz.sh 60

echo "== window: opens under a virtual screen, plays 90 frames and closes cleanly"
# Saves of its own: a game the user has open holds the user's save folder.
smoke_saves=$(mktemp -d)
SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$smoke_saves" xvfb-run -a build/ci/crumbeak --quit-after 90
rm -rf "$smoke_saves"
echo "== web: the page built for the browser, then played in headless Chromium"
scripts/web.sh --build-only --host-preset ci
status=0
/usr/bin/python3 tests/web/browser_test.py build/web/page build/ci/crumbeak-sim build/web/screenshots || status=$?
if [ "$status" -eq 77 ]; then
  echo "== web: browser test skipped (Chromium cannot start here)"
elif [ "$status" -ne 0 ]; then
  echo "== web: browser test failed (screenshots in build/web/screenshots)"
  exit 1
fi
echo "== web: the page as on a phone in WebKit and Firefox"
puppeteer="$(scripts/npm-cache.sh tests/web)/node_modules"
status=0
/usr/bin/python3 tests/web/engines_test.py build/web/page build/ci/crumbeak-sim build/web/screenshots "$puppeteer" ||
  status=$?
if [ "$status" -eq 77 ]; then
  echo "== web: WebKit and Firefox passes skipped (neither starts here)"
elif [ "$status" -ne 0 ]; then
  echo "== web: WebKit or Firefox pass failed (screenshots in build/web/screenshots)"
  exit 1
fi
echo "== all tests passed"
