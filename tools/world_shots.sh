#!/bin/bash
# Pictures of each level at its start, half-way and end, for docs/worlds.md.
#   tools/world_shots.sh [BUILD] [OUT]            headless, from each level's solution
#   WINDOW=1 tools/world_shots.sh [BUILD] [OUT]    also grabbed from a real window under Xvfb
# The frames follow the solution script: 300, half its last frame, and 60
# before it (the player at the goal), so the pictures move with the level.
set -euo pipefail
BUILD=${1:-build}
OUT=${2:-docs/images}
GAME=$BUILD/snarewood
mkdir -p "$OUT"
declare -A NAME=([1]=level1 [2]=level2 [3]=level3 [4]=level4 [5]=level5)

last_frame() { grep -v '^#' "$1" | awk '$1 ~ /^[0-9]+$/ { f = $1 } END { print f }'; }

for n in 1 2 3 4 5; do
    script=assets/solutions/Level$n.txt
    last=$(last_frame "$script")
    i=0
    for frame in 300 $((last / 2)) $((last - 60)); do
        part=(start middle end)
        file=$OUT/world-${NAME[$n]}-${part[$i]}.png
        "$GAME" --headless --mute --scene Level$n --seed 1 --data-dir "$(mktemp -d)" \
            --input "$script" --frames "$frame" --screenshot "$file@$frame" >/dev/null
        echo "$file"
        i=$((i + 1))
    done
done

[ "${WINDOW:-0}" = 1 ] || exit 0
# One display a level, all five played at once; each picture is grabbed at
# its frame's time in the window's own 60 frames a second.
for n in 1 2 3 4 5; do
    (
        display=:$((70 + n))
        Xvfb $display -screen 0 1280x720x24 >/dev/null 2>&1 &
        xvfb=$!
        sleep 1
        script=assets/solutions/Level$n.txt
        data=$(mktemp -d)
        DISPLAY=$display "$GAME" --mute --scene Level$n --seed 1 --data-dir "$data" \
            --input "$script" >/dev/null 2>&1 &
        game=$!
        sleep "$(( $(last_frame "$script") / 120 ))"
        window=$(DISPLAY=$display xdotool search --name Snarewood | head -1)
        DISPLAY=$display import -window "${window:-root}" "$OUT/window-${NAME[$n]}.png"
        kill $game $xvfb 2>/dev/null || true
        echo "$OUT/window-${NAME[$n]}.png"
    ) &
done
wait
