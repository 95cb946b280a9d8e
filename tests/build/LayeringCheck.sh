#!/usr/bin/env bash
# The layering docs/architecture.md promises: only platform/ includes SDL or Box2D, and
# platform/ includes nothing of the game. The build links SDL and Box2D
# privately into platform/, but their headers sit on the system include path,
# so an include is caught here rather than by the compiler.
set -euo pipefail
src=$1/src
status=0
if hits=$(grep -rnE '^\s*#\s*include\s*[<"](SDL2?/|SDL[_.]|box2d/)' "$src" --include='*.cpp' --include='*.hpp' \
          | grep -v "^$src/platform/"); then
  echo "game code includes SDL or Box2D (only platform/ may):"
  echo "$hits"
  status=1
fi
game_folders='motion|camera|enemies|objects|triggers|traps|game|audio|ui|import|app'
if hits=$(grep -rnE "^\s*#\s*include\s*\"($game_folders)/" "$src/platform" --include='*.cpp' --include='*.hpp'); then
  echo "platform/ includes game code:"
  echo "$hits"
  status=1
fi
[ $status = 0 ] && echo "layering holds"
exit $status
