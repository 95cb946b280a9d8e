#!/bin/sh
# The editor's "Play this map" command: imports the maps and starts the game
# in a window at the map's level, at the selected object when one is given.
#   tools/play_map.sh MAP.tmj [OBJECT_ID]
# SNAREWOOD_BUILD names the build folder (default: build beside tools/).
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SNAREWOOD_BUILD:-$root/build}
map=$1
object=$2
if [ -z "$map" ]; then
    echo "usage: tools/play_map.sh MAP.tmj [OBJECT_ID]" >&2
    exit 2
fi
if [ ! -x "$build/snarewood" ] || [ ! -x "$build/snarewood-import" ]; then
    echo "play_map.sh: no game in $build: run make build first (or set SNAREWOOD_BUILD)" >&2
    exit 1
fi
"$build/snarewood-import" --levels "$root/assets/levels" --scenes "$root/assets/scenes"
level=$(basename "$map")
level=${level%.*}
if [ -n "$object" ] && [ "$object" != "0" ]; then
    spawn=$("$build/snarewood-import" --where "$map" "$object")
    exec "$build/snarewood" --scene "$level" --spawn "$spawn"
fi
exec "$build/snarewood" --scene "$level"
