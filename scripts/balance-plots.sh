#!/bin/sh
# Plays the balance study's three runs docs/balance.md shows, at once (the default strategy, the
# game without boosters, the strategies side by side, one core each and up to
# CRUMBEAK_JOBS more for the comparison), and writes their tables and plots into docs/:
#   docs/balance-default.txt      .svg   the default strategy, every milestone
#   docs/balance-no-boosters.txt  .svg   the same without the boosters
#   docs/balance-compare.txt      .svg   the comparison's table and plot
# With CRUMBEAK_JOBS=3 it took 28 minutes on a busy machine; with six or more cores free, about
# 11 (the longest run, one tap a second). docs/balance.md's figures are read from the .txt files.
set -eu
cd "$(dirname "$0")/.."
jobs=${CRUMBEAK_JOBS:-4}
cmake --preset release >/dev/null
cmake --build --preset release -j"$jobs" --target crumbeak-balance
study=build/release/crumbeak-balance
$study --all --svg docs/balance-default.svg >docs/balance-default.txt &
default=$!
$study --no-boosters --svg docs/balance-no-boosters.svg >docs/balance-no-boosters.txt &
boosterless=$!
$study --compare --jobs "$jobs" --svg docs/balance-compare.svg >docs/balance-compare.txt &
compared=$!
failed=0
for run in $default $boosterless $compared; do wait "$run" || failed=1; done
exit $failed
