#!/bin/sh
# Writes each level map in the form Tiled itself saves it, so opening a map
# in the editor and saving it changes nothing. Prints each map it rewrote.
#   tools/normalise_maps.sh [--check] [MAP.tmj ...]   (default: assets/levels/*.tmj)
# --check rewrites nothing and fails when a map is not in Tiled's form.
# TILED names the editor (default: tiled on the PATH).
set -e
tiled=${TILED:-tiled}
check=
if [ "$1" = "--check" ]; then
    check=1
    shift
fi
if [ $# -eq 0 ]; then
    set -- "$(cd "$(dirname "$0")/.." && pwd)"/assets/levels/*.tmj
fi
if ! command -v "$tiled" >/dev/null 2>&1; then
    echo "normalise_maps.sh: needs Tiled (apt install tiled)" >&2
    exit 1
fi
status=0
for map in "$@"; do
    # Beside the map, so the tileset's relative path stays what it is.
    out="$(dirname "$map")/.$(basename "$map").normal.json"
    if ! QT_QPA_PLATFORM=offscreen "$tiled" --export-map json "$map" "$out" >/dev/null 2>&1; then
        rm -f "$out"
        echo "normalise_maps.sh: Tiled cannot read $map" >&2
        exit 1
    fi
    if cmp -s "$map" "$out"; then
        rm -f "$out"
    elif [ -n "$check" ]; then
        rm -f "$out"
        echo "$map is not in Tiled's form: run tools/normalise_maps.sh" >&2
        status=1
    else
        mv "$out" "$map"
        echo "$map"
    fi
done
exit $status
