#!/usr/bin/env bash
# Fuzzes the save loader for SECONDS (default 60), seeded with real saves
# (tests/fixtures/seeds), exports of them (tests/fixtures/exports) and every earlier
# finding (tests/fixtures/hostile). Builds the
# `fuzz` preset (clang, libFuzzer, address + undefined-behaviour sanitizers) first.
# A crash, hang or blown memory limit stops the run, leaves the input in
# build/fuzz/findings/ and fails; copy it to tests/fixtures/hostile/ to make it a test case.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
scripts/deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"${CRUMBEAK_JOBS:-$(nproc)}"
mkdir -p build/fuzz/corpus build/fuzz/findings
echo "== fuzz: the save loader for ${seconds} s"
build/fuzz/fuzz/fuzz_save_loader build/fuzz/corpus tests/fixtures/seeds tests/fixtures/exports tests/fixtures/hostile \
  -dict=fuzz/save.dict -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix=build/fuzz/findings/ -print_final_stats=1
