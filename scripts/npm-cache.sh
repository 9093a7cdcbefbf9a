#!/usr/bin/env bash
# Installs the npm packages a folder's package-lock.json pins, once per lock, into the cache
# (~/.cache/crumbeak/npm/<lock digest>), and prints that folder (node_modules is inside).
#   scripts/npm-cache.sh FOLDER   (FOLDER holds package.json and package-lock.json)
set -euo pipefail
folder="$1"
lock_hash="$(sha256sum "$folder/package-lock.json" | cut -c1-12)"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/crumbeak/npm/$lock_hash"
if [ ! -f "$cache/.done" ]; then
  echo "== npm: installing $folder/package-lock.json into $cache" >&2
  rm -rf "$cache" && mkdir -p "$cache"
  cp "$folder/package.json" "$folder/package-lock.json" "$cache/"
  (cd "$cache" && npm ci --no-audit --no-fund --loglevel=error >&2)
  touch "$cache/.done"
fi
echo "$cache"
