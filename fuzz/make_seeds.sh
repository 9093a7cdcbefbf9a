#!/usr/bin/env bash
# Writes the fuzz target's seeds: the slot exactly as the game saves it, in every room and
# panel state that exists, each made by a simulator script. Usage: fuzz/make_seeds.sh SIM
# (the crumbeak-sim of any build). Writes tests/fixtures/seeds/*.json and
# tests/fixtures/exports/shop.txt; legacy-*.json are saves of earlier versions (one held the
# quit dialog), kept as they were.
set -euo pipefail
sim="$(realpath "$1")"
cd "$(dirname "$0")/../tests/fixtures"
# Through the start screen and the five intro pages into the shop (shared with the tests).
intro="$(cat through-the-intro.sim)
frames 7"
# The periodic save falls every 300 frames from frame 200 (the intro ends near frame 236):
# waiting 300 frames with a panel open saves it open, and a booster started before frame
# 500 is saved running.
declare -A scenes=(
  [shop]='frames 300'
  [taps-in-flight]='frames 260
tap 300 500
tap 320 520
tap 280 480
tap 300 500
frames 20'
  [hub-open]='click HubButton
frames 300'
  [menu-page-second-page]='set goldinhave 900000
click HubButton
frames 3
click CategoryButton 0
frames 3
click PageTurnButton 0
frames 300'
  [staff-hired-greeted]='set goldinhave 30000000
click HubButton
frames 3
click CategoryButton 2
frames 3
click BuyButton 0
frames 3
click BuyButton 0
frames 3
click PageCloseButton
frames 3
click CrewMember 0
frames 300'
  [book-menus-third-page]='click InfoBookButton
frames 3
click PageTurnButton 0
frames 4
click PageTurnButton 1
frames 300'
  [book-franchise]='set meunlevel 303 1
click InfoBookButton
frames 3
click BookTab 1
frames 3
click PageTurnButton 0
frames 4
click PageTurnButton 1
frames 300'
  [map-chosen-view-shaking]='set meunlevel 302 1
click InfoBookButton
frames 3
click BookTab 1
frames 3
click PageTurnButton 0
frames 4
click MapSelectButton
click BookCloseButton
frames 3'
  [fever-running]='click RadioButton
frames 3
click RadioStartButton
frames 280'
  [radio-panel-open]='click RadioButton
frames 300'
  [buff-running]='ads primary on
frames 120
click DrinkButton
frames 3
click DrinkSlotButton
frames 200'
  [fever-inside-buff]='ads primary on
frames 120
click DrinkButton
frames 3
click DrinkSlotButton
frames 5
click RadioButton
frames 3
click RadioStartButton
frames 190'
  [book-staff]='set meunlevel 202 3
click InfoBookButton
frames 3
click BookTab 2
frames 300'
  [book-settings]='click InfoBookButton
frames 3
click SettingsTabButton
frames 300'
  [english-music-off]='set languagepick 1
set soundbgmon 0
set soundeffecton 0
set map 3
frames 300'
)
# Every item at its cap: the ending panel over the dimmed shop.
ending='set goldinhave 5000'
for id in $(seq 1 32) $(seq 101 120); do ending+=$'\n'"set meunlevel $id 30"; done
for id in $(seq 201 220); do ending+=$'\n'"set meunlevel $id 5"; done
for id in $(seq 301 320); do ending+=$'\n'"set meunlevel $id 20"; done
scenes[ending]="$ending"$'\nframes 300'

mkdir -p seeds
for name in "${!scenes[@]}"; do
  dir=$(mktemp -d)
  printf '%s\n%s\n' "$intro" "${scenes[$name]}" | "$sim" --save-dir "$dir" --seed 5 >/dev/null
  if [ ! -f "$dir/savegame" ]; then
    echo "make_seeds: $name wrote no save" >&2
    exit 1
  fi
  cp "$dir/savegame" "seeds/$name.json"
  rm -rf "$dir"
done
# The shop as an export's text, for the import's wrapper (tests/fixtures/exports).
mkdir -p exports
dir=$(mktemp -d)
cp seeds/shop.json "$dir/savegame"
echo "export $PWD/exports/shop.txt" | "$sim" --save-dir "$dir" --seed 5 >/dev/null
rm -rf "$dir"
ls -l seeds exports
