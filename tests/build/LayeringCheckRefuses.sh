#!/usr/bin/env bash
# The layering check itself: a copy of the tree with one bad include of each
# kind must fail it, naming the file.
set -euo pipefail
root=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
check() { # what, file under src/, the line to add
  rm -rf "$tmp/tree" && mkdir -p "$tmp/tree" && cp -r "$root/src" "$tmp/tree/"
  echo "$3" >> "$tmp/tree/src/$2"
  if out=$(bash "$root/tests/build/LayeringCheck.sh" "$tmp/tree" 2>&1); then
    echo "not refused: $1"; status=1
  elif ! grep -q "src/$2" <<<"$out"; then
    echo "refused without naming src/$2: $1"; echo "$out"; status=1
  fi
}
check "Box2D in game code" objects/CoinController.cpp '#include <box2d/box2d.h>'
check "game code in platform/" platform/core/Engine.cpp '#include "motion/Player.hpp"'
check "a detail/ header outside its folder" objects/CoinController.cpp '#include "platform/physics/detail/PhysicsScene.hpp"'
check "an include up the stack" objects/CoinController.cpp '#include "traps/PianoController.hpp"'
check "the trigger framework reaching objects/" triggers/LevelController.cpp '#include "objects/CoinController.hpp"'
[ $status = 0 ] && echo "every bad include refused"
exit $status
