#!/usr/bin/env bash
# Installs the built game into a fresh prefix and plays it headless from an
# unrelated folder, with the source tree's assets out of its reach.
set -euo pipefail
build=$1
source_dir=$2
prefix=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$prefix" "$work"' EXIT

cmake --install "$build" --prefix "$prefix" > "$work/install.log"
for f in bin/snarewood share/snarewood/assets/scenes/GameScene.json \
         share/applications/com.snarewood.game.desktop share/metainfo/com.snarewood.game.metainfo.xml \
         share/man/man6/snarewood.6 share/doc/snarewood/LICENSE share/doc/snarewood/COPYING \
         share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/snarewood.png; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
if grep -q "Exec=snarewood" "$prefix/share/applications/com.snarewood.game.desktop"; then :; else
  echo "desktop entry does not start snarewood"; exit 1
fi
if grep -aq "$source_dir/assets" "$prefix/bin/snarewood"; then
  echo "the installed binary names the source tree's assets"; exit 1
fi
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$prefix/share/applications/com.snarewood.game.desktop"
fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net --explain "$prefix/share/metainfo/com.snarewood.game.metainfo.xml" > "$work/as.log" \
    || { cat "$work/as.log"; exit 1; }
fi
cd "$work"
env -u SNAREWOOD_ASSETS "$prefix/bin/snarewood" --headless --scene GameScene --frames 30 \
  --data-dir "$work/data" --dump "$work/d.json" > "$work/run.log" 2>&1 || { cat "$work/run.log"; exit 1; }
grep -q '"GameState"' "$work/d.json" || { echo "the dump has no game state"; exit 1; }
echo "installed game ran from $work"
