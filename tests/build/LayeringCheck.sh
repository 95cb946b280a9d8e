#!/usr/bin/env bash
# The layering docs/architecture.md promises:
# - only platform/ includes SDL or Box2D, and platform/ includes nothing of the game;
# - a module's detail/ headers are its own: nothing outside its folder includes them;
# - the game's folders form one stack and an include never points up it.
# The build links SDL and Box2D privately into platform/, but their headers
# sit on the system include path, so the compiler alone would not stop such
# an include: this check does.
set -euo pipefail
root=$1
src=$root/src
status=0
fail() { echo "$1"; echo "$2"; status=1; }

if hits=$(grep -rnE '^\s*#\s*include\s*[<"](SDL2?/|SDL[_.]|box2d/)' "$src" --include='*.cpp' --include='*.hpp' \
          | grep -v "^$src/platform/"); then
  fail "game code includes SDL or Box2D (only platform/ may):" "$hits"
fi

# Lowest first: a folder may include itself, platform/ and the folders before it.
stack=(game audio ui camera import motion triggers enemies objects traps app)
game_folders=$(IFS='|'; echo "${stack[*]}")
if hits=$(grep -rnE "^\s*#\s*include\s*\"($game_folders)/" "$src/platform" --include='*.cpp' --include='*.hpp'); then
  fail "platform/ includes game code:" "$hits"
fi

# detail/ folders: only the folder that holds one may include from it.
while IFS= read -r -d '' detail; do
  owner=${detail%/detail}
  rel=${detail#"$src"/}
  dirs=()
  for d in src tests tools bench; do [ -d "$root/$d" ] && dirs+=("$root/$d"); done
  if hits=$(grep -rnE "^\s*#\s*include\s*\"$rel/" "${dirs[@]}" --include='*.cpp' --include='*.hpp' \
              | grep -v "^$owner/"); then
    fail "includes of $rel/ from outside ${owner#"$src"/}/:" "$hits"
  fi
done < <(find "$src" -type d -name detail -print0)

for ((i = 0; i < ${#stack[@]}; i++)); do
  folder=${stack[$i]}
  [ -d "$src/$folder" ] || continue
  above=("${stack[@]:$((i + 1))}")
  [ ${#above[@]} -eq 0 ] && continue
  pattern=$(IFS='|'; echo "${above[*]}")
  if hits=$(grep -rnE "^\s*#\s*include\s*\"($pattern)/" "$src/$folder" --include='*.cpp' --include='*.hpp'); then
    fail "$folder/ includes a folder above it (the stack, lowest first: ${stack[*]}):" "$hits"
  fi
done

[ $status = 0 ] && echo "layering holds"
exit $status
