#!/usr/bin/env bash
# Measures the real window under a virtual screen, for this tree and for an earlier
# commit side by side: time to the first frame on screen (a first launch), the CPU of the
# window idling on the shop screen for 20 s (a saved shop restored; the 6.7 s start screen
# and the shop's first seconds left out; cook, riders, flying pieces and banner live, two
# autosaves among its frames), the longest frame in those 20 s and the longest that held
# a save on the game thread, and the peak memory.
#
#   bench/measure-window.sh [REF] [RUNS]     REF: the commit to compare with (default main)
#   bench/measure-window.sh --scenes [RUNS]  this tree in every scene, beside the floor
#
# Both are built in release under build/measure/; each figure is the median of RUNS
# runs (default 3), the two builds taking turns. The probe (bench/window_probe.c) is
# preloaded into the unchanged game. --scenes measures this tree only, in the scenes of
# bench/window_scenes.py (about three minutes a run), beside the floor program
# (bench/window_floor.c) in the same run. CRUMBEAK_JOBS: build jobs (default 8).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
work="$root/build/measure"
mkdir -p "$work"

build() {  # source-dir build-dir
  cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DCRUMBEAK_BENCH=OFF >/dev/null
  cmake --build "$2" -j"${CRUMBEAK_JOBS:-8}" --target crumbeak crumbeak-sim crumbeak_assets >/dev/null
}
probe() {
  cc -O2 -shared -fPIC -o "$work/window_probe.so" bench/window_probe.c $(sdl2-config --cflags) -ldl
}

if [ "${1:-}" = --scenes ]; then
  echo "measure: building this tree (release)"
  build "$root" "$work/this"
  probe
  cc -O2 -o "$work/window_floor" bench/window_floor.c $(sdl2-config --cflags --libs)
  cc -O2 -o "$work/tap_source" bench/tap_source.c -lX11 -l:libXtst.so.6
  exec python3 bench/window_scenes.py "$work" "${2:-3}"
fi
ref="${1:-main}"
runs="${2:-3}"

echo "measure: building $ref and this tree (release)"
rm -rf "$work/ref-src"
git worktree prune
git worktree add --detach -f "$work/ref-src" "$ref" >/dev/null 2>&1
trap 'git worktree remove --force "$work/ref-src"' EXIT
build "$work/ref-src" "$work/ref"
build "$root" "$work/this"
probe

# A saved shop: the intro done, a few levels bought, saved by the game's own autosave.
shopSave="$work/shop-save"
rm -rf "$shopSave"
{
  cat tests/fixtures/through-the-intro.sim
  printf 'frames 3\nset goldinhave 5000\nset goldincome 12\nframes 400\n'
} | "$work/this/crumbeak-sim" --save-dir "$shopSave" --seed 5 >/dev/null

# One run: build-name, kind (first|idle), result file.
run() {
  local data="$work/data-$1"
  rm -rf "$data"
  mkdir -p "$data/crumbeak/crumbeak"
  local frames=60 skip=0
  if [ "$2" = idle ]; then
    cp "$shopSave/savegame" "$data/crumbeak/crumbeak/savegame"
    frames=$((30 * 35)) skip=15000
  fi
  # The probe goes into the game only, not into the virtual screen.
  XDG_DATA_HOME="$data" SDL_AUDIODRIVER=dummy xvfb-run -a env PROBE_OUT="$3" PROBE_SKIP_MS=$skip \
    LD_PRELOAD="$work/window_probe.so" "$work/$1/crumbeak" --quit-after $frames 2>/dev/null
}

median() {  # build kind field
  python3 - "$work" "$1" "$2" "$3" "$runs" <<'EOF'
import json, statistics, sys
work, build, kind, field, runs = sys.argv[1:]
vals = [json.load(open(f"{work}/{build}-{kind}-{i}.json"))[field] for i in range(int(runs))]
print(f"{round(statistics.median(vals), 2):g}")
EOF
}

for i in $(seq 0 $((runs - 1))); do
  for b in ref this; do
    echo "measure: run $((i + 1))/$runs, $b"
    run "$b" first "$work/$b-first-$i.json"
    run "$b" idle "$work/$b-idle-$i.json"
  done
done

printf '\n| what | %s | this tree |\n|---|---|---|\n' "$ref"
printf '| first frame on screen (ms, first launch) | %s | %s |\n' "$(median ref first first_present_ms)" "$(median this first first_present_ms)"
printf '| CPU idle on the shop screen (%% of a core, 20 s) | %s | %s |\n' "$(median ref idle cpu_percent)" "$(median this idle cpu_percent)"
printf '| peak memory (MB) | %s | %s |\n' "$(median ref idle peak_mb)" "$(median this idle peak_mb)"
printf '| longest frame in those 20 s (ms) | %s | %s |\n' "$(median ref idle worst_frame_ms)" "$(median this idle worst_frame_ms)"
printf '| longest frame holding a save on the game thread (ms; 0: none did) | %s | %s |\n' "$(median ref idle worst_save_frame_ms)" "$(median this idle worst_save_frame_ms)"
printf '| fsyncs of saves on the game thread / on other threads, in 20 s | %s / %s | %s / %s |\n' "$(median ref idle game_thread_fsyncs)" "$(median ref idle other_thread_fsyncs)" "$(median this idle game_thread_fsyncs)" "$(median this idle other_thread_fsyncs)"
