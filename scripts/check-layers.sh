#!/usr/bin/env bash
# Checks that includes run downwards only: app, game, boosters, screens, core and text,
# runtime; platform implements the runtime's interfaces beside it; the game never includes
# SDL. Each quoted include is followed to the file it names on the include path (beside the
# includer, then src/ and tests/), so a relative path is judged by where it leads; each of
# the screens' own folders is a layer of its own; tests and benchmarks are read too, and
# the stand-in ads' model, which builds without SDL, includes only the runtime and itself.
# Prints each include that runs back up or leads nowhere, and fails if there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

# The layers each layer may include besides itself (the standard and outside libraries
# are not checked, except SDL). The shop's own screen opens the hub and the book.
declare -A allowed=(
  [app]="game boosters screens/main screens/business screens/infobook screens/story screens/crew core text runtime platform"
  [game]="boosters screens/main screens/business screens/infobook screens/story screens/crew core text runtime"
  [boosters]="screens/main screens/business screens/infobook screens/story screens/crew core text runtime"
  [screens/main]="screens/business screens/infobook core text runtime"
  [screens/business]="core text runtime"
  [screens/infobook]="core text runtime"
  [screens/story]="core text runtime"
  [screens/crew]="core text runtime"
  [core]="text runtime"
  [text]="runtime"
  [runtime]=""
  [platform]="runtime"
  [tests]="app game boosters screens/main screens/business screens/infobook screens/story screens/crew core text runtime platform"
  [bench]="app game boosters screens/main screens/business screens/infobook screens/story screens/crew core text runtime platform"
  [fuzz]="app game boosters screens/main screens/business screens/infobook screens/story screens/crew core text runtime platform"
)
# Built without SDL (crumbeak_stand_in_ads and its test): besides the runtime, only each other.
sdl_free="src/platform/ads/StandInAds.h src/platform/ads/StandInAds.cpp src/platform/sdl/Letterbox.h
  src/platform/sdl/Letterbox.cpp tests/test_stand_in_ads.cpp"

# The layer of a file, by its path from the root: src/screens/main/TopBar.h is screens/main.
layer_of() {
  case "$1" in
    src/screens/*) local rest="${1#src/screens/}"; echo "screens/${rest%%/*}" ;;
    src/*) local rest="${1#src/}"; echo "${rest%%/*}" ;;
    *) echo "${1%%/*}" ;;
  esac
}

# Where a quoted include leads: beside the includer, then on the include path.
resolve() {  # includer-dir include
  local dir
  for dir in "$1" src tests; do
    if [ -f "$dir/$2" ]; then
      realpath -m --relative-to="$root" "$dir/$2"
      return
    fi
  done
}

re_sdl='^#include *<(SDL[^/>]*|SDL2/[^>]*)>'
re_quoted='^#include *"([^"]+)"'
status=0
while IFS= read -r file; do
  from=$(layer_of "$file")
  [ -n "${allowed[$from]+x}" ] || continue
  free=false
  [[ " $(echo $sdl_free) " == *" $file "* ]] && free=true
  while IFS=: read -r line include; do
    if [[ "$include" =~ $re_sdl ]]; then
      if [[ "$from" != app && "$from" != platform && "$from" != tests && "$from" != bench ]] || $free; then
        echo "layers: $file:$line includes SDL; only platform/, app/ and their tests may"
        status=1
      fi
      continue
    fi
    [[ "$include" =~ $re_quoted ]] || continue
    name="${BASH_REMATCH[1]}"
    target=$(resolve "$(dirname "$file")" "$name")
    if [ -z "$target" ]; then
      echo "layers: $file:$line includes \"$name\", found nowhere on the include path"
      status=1
      continue
    fi
    if $free; then
      if [[ "$target" != src/runtime/* && " $(echo $sdl_free) " != *" $target "* ]]; then
        echo "layers: $file:$line includes $target; the stand-in ads' model builds without SDL"
        status=1
      fi
      continue
    fi
    to=$(layer_of "$target")
    [ "$to" = "$from" ] && continue
    [[ "$from" == tests || "$from" == bench || "$from" == fuzz ]] && [[ "$to" == tests ]] && continue
    if [[ " ${allowed[$from]} " != *" $to "* ]]; then
      echo "layers: $file:$line includes $target, above or beside $from/"
      status=1
    fi
  done < <(grep -nE '^#include *[<"]' "$file" || true)
done < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'fuzz/*.cpp' && git ls-files --others --exclude-standard 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h')
[ "$status" -eq 0 ] && echo "layers: every include runs downwards"
exit "$status"
