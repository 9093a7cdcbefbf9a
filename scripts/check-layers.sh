#!/usr/bin/env bash
# Checks that includes run downwards only: app, game, boosters, screens, core and text,
# runtime; platform implements the runtime's interfaces beside it; the game never includes
# SDL. Prints each include that runs back up and fails if there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

# The layers each layer may include besides itself (the standard and outside libraries
# are not checked, except SDL).
declare -A allowed=(
  [app]="game boosters screens core text runtime platform"
  [game]="boosters screens core text runtime"
  [boosters]="screens core text runtime"
  [screens]="core text runtime"
  [core]="text runtime"
  [text]="runtime"
  [runtime]=""
  [platform]="runtime"
)
layers="${!allowed[*]}"
status=0
for layer in $layers; do
  while IFS=: read -r file line include; do
    target=$(sed -E 's/^#include *[<"]([^/">]+).*/\1/' <<<"$include")
    [ "$target" = "$layer" ] && continue
    if [[ " $layers " == *" $target "* && " ${allowed[$layer]} " != *" $target "* ]]; then
      echo "layers: $file:$line includes $target/, above or beside $layer/"
      status=1
    fi
    if [[ "$layer" != app && "$layer" != platform && "$target" == SDL* ]]; then
      echo "layers: $file:$line includes SDL; only platform/ and app/ may"
      status=1
    fi
  done < <(grep -rnE '^#include *[<"]' "src/$layer" --include='*.cpp' --include='*.h' || true)
done
[ "$status" -eq 0 ] && echo "layers: every include runs downwards"
exit "$status"
