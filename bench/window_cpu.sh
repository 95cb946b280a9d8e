#!/bin/bash
# CPU and memory of the game in a real 1280 x 720 window under Xvfb: each
# scene (the trap course, the five levels, the menu, the pause layer) runs SECONDS seconds (each level played
# through by its solution script, the course with the player holding Right, so dying early and resting on the
# death overlay),
# then the process's CPU time and peak RSS are read from /proc and a table
# is printed. "first frame" is a run of one frame, start to exit.
#
#   bench/window_cpu.sh [BUILD_DIR] [DISPLAY_NUMBER] [SECONDS]
# GAME=path overrides the binary (to hold two builds against each other).
# "X CPU-s/s" is the X server's own time: what uploading the pictures costs it.
# "settled" is the game's CPU from second SETTLE (3) to the end, to the
# nanosecond (every thread's schedstat), without the start-up: what the
# scene itself costs; "wakes/s" is how often the game slept and woke then.
set -u
BUILD=${1:-build}
DISPLAY_NUMBER=${2:-99}
SECONDS_PER_SCENE=${3:-20}
SETTLE=${SETTLE:-3}
[ "$SECONDS_PER_SCENE" -gt "$SETTLE" ] || { echo "SECONDS must be more than SETTLE ($SETTLE)" >&2; exit 1; }
GAME=${GAME:-"$BUILD/snarewood"}
[ -x "$GAME" ] || { echo "no game at $GAME (build it first: make build)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing (apt-get install xvfb)" >&2; exit 1; }

WORK=$(mktemp -d)
# Waits for the server to go, so a run straight after can take the display.
trap 'kill "$XVFB" 2>/dev/null; wait "$XVFB" 2>/dev/null; rm -rf "$WORK"' EXIT
Xvfb ":$DISPLAY_NUMBER" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
sleep 1
kill -0 "$XVFB" 2>/dev/null || { echo "Xvfb did not start on :$DISPLAY_NUMBER (is the display taken?)" >&2; exit 1; }
export DISPLAY=":$DISPLAY_NUMBER"
unset SDL_VIDEODRIVER
TICKS=$(getconf CLK_TCK)

printf '5 down Right\n' >"$WORK/run.txt"
# Running, then the pause layer held from the second second on: a still screen.
printf '5 down Right\n60 up Right\n120 down Pause\n122 up Pause\n' >"$WORK/pause.txt"
: >"$WORK/idle.txt"

# utime + stime of a process, in clock ticks
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }
# CPU time of every thread of a process, in nanoseconds
cpu_ns() { cat "/proc/$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%d", s}'; }
# times a process's threads gave up the CPU (slept)
sleeps() { cat "/proc/$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {s += $2} END {print s}'; }

# scene label input-script
measure() {
    local scene=$1 label=$2 script=$3
    rm -rf "$WORK/data" && mkdir -p "$WORK/data"
    "$GAME" --scene "$scene" --input "$script" --mute --data-dir "$WORK/data" >/dev/null 2>&1 &
    local pid=$!
    local x0
    x0=$(cpu_ticks "$XVFB")
    sleep "$SETTLE"
    local n0 w0 n1 w1
    n0=$(cpu_ns "$pid")
    w0=$(sleeps "$pid")
    sleep $((SECONDS_PER_SCENE - SETTLE))
    n1=$(cpu_ns "$pid")
    w1=$(sleeps "$pid")
    local stat hwm x1
    stat=$(cat "/proc/$pid/stat" 2>/dev/null) || { echo "$label: the game stopped early" >&2; return; }
    x1=$(cpu_ticks "$XVFB")
    hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    # utime and stime are fields 14 and 15 (after the parenthesised name).
    local cpu
    cpu=$(echo "$stat" | sed 's/.*) //' | awk -v t="$TICKS" -v s="$SECONDS_PER_SCENE" '{printf "%.4f", ($12 + $13) / t / s}')
    local span=$((SECONDS_PER_SCENE - SETTLE))
    printf '| %-20s | %8s | %7.4f | %7d | %7.1f | %9s |\n' "$label" "$cpu" \
        "$(echo "($n1 - $n0) / 1000000000 / $span" | bc -l)" $(((w1 - w0) / span)) "$(echo "$hwm / 1024" | bc -l)" \
        "$(echo "scale=4; ($x1 - $x0) / $TICKS / $SECONDS_PER_SCENE" | bc -l)"
}

first_frame() {
    rm -rf "$WORK/data" && mkdir -p "$WORK/data"
    local start end
    start=$(date +%s%N)
    "$GAME" --scene "$1" --frames 1 --mute --data-dir "$WORK/data" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

echo "| scene                | CPU-s/s  | settled | wakes/s | peak MB | X CPU-s/s |"
echo "|----------------------|----------|---------|---------|---------|-----------|"
measure GameScene "GameScene, Right" "$WORK/run.txt"
# A level plays its own solution: the player runs the whole time and never dies.
SOLUTIONS="$(cd "$(dirname "$0")/.." && pwd)/assets/solutions"
for level in 1 2 3 4 5; do measure "Level$level" "Level$level, solution" "$SOLUTIONS/Level$level.txt"; done
measure MainMenu "MainMenu, idle" "$WORK/idle.txt"
measure GameScene "GameScene, paused" "$WORK/pause.txt"
echo
echo "first frame (start to exit, one frame): GameScene $(first_frame GameScene) ms, MainMenu $(first_frame MainMenu) ms"
