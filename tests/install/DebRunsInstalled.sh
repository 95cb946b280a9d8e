#!/usr/bin/env bash
# Unpacks the Debian package into a throwaway root and plays the installed
# game headless from an unrelated folder: DebRunsInstalled.sh PACKAGE.deb
set -euo pipefail
deb=$1
root=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$root" "$work"' EXIT
dpkg-deb -x "$deb" "$root"
for f in usr/games/snarewood usr/share/games/snarewood/assets/scenes/GameScene.json \
         usr/share/applications/com.snarewood.game.desktop usr/share/metainfo/com.snarewood.game.metainfo.xml \
         usr/share/icons/hicolor/256x256/apps/snarewood.png usr/share/man/man6/snarewood.6.gz \
         usr/share/doc/snarewood/copyright; do
  [ -e "$root/$f" ] || { echo "not in the package: $f"; exit 1; }
done
cd "$work"
env -u SNAREWOOD_ASSETS "$root/usr/games/snarewood" --headless --scene GameScene --frames 60 --dump "$work/d.json" \
  > "$work/run.log" 2>&1 || { cat "$work/run.log"; exit 1; }
grep -q '"GameState"' "$work/d.json" || { echo "the dump has no game state"; exit 1; }
echo "the packaged game ran from $root"
