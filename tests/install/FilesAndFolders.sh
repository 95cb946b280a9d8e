#!/usr/bin/env bash
# Where the game reads and writes outside its own files: headless runs keep
# off the player's data folder, an empty XDG_DATA_HOME is unset, a wrong
# SNAREWOOD_ASSETS stops the game, a missing display is one clear line.
set -uo pipefail
bin=$1/snarewood
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
status=0
fail() { echo "FAIL: $1"; status=1; }

# A headless run without --data-dir writes no save into the player's folder.
HOME=$home XDG_DATA_HOME=$home/xdg "$bin" --headless --scene MainMenu --frames 30 > "$home/out" 2>&1 \
  || fail "headless run: $(cat "$home/out")"
[ -e "$home/xdg/Snarewood" ] && fail "a headless run made the player's data folder: $(ls -R "$home/xdg" | head)"

# An empty XDG_DATA_HOME means ~/.local/share, not the filesystem's root.
HOME=$home XDG_DATA_HOME= "$bin" --stats > "$home/out" 2>&1 || fail "--stats: $(cat "$home/out")"
[ -d "$home/.local/share/Snarewood" ] || fail "an empty XDG_DATA_HOME did not fall back to ~/.local/share"

# A wrong SNAREWOOD_ASSETS is named and stops the game.
SNAREWOOD_ASSETS=$home/nowhere "$bin" --headless --frames 2 > "$home/out" 2>&1
code=$?
[ $code = 1 ] || fail "a wrong SNAREWOOD_ASSETS gave status $code"
grep -q "SNAREWOOD_ASSETS is '$home/nowhere'" "$home/out" || fail "a wrong SNAREWOOD_ASSETS is not named: $(cat "$home/out")"

# No display: one line, status 1, nothing from SDL.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME=$home "$bin" --frames 2 > "$home/out" 2>&1
code=$?
[ $code = 1 ] || fail "no display gave status $code"
[ "$(wc -l < "$home/out")" = 1 ] || fail "no display printed more than one line: $(cat "$home/out")"
grep -q "use --headless" "$home/out" || fail "no display does not say what to do: $(cat "$home/out")"

# Normal play keeps the debug chatter off the terminal; --verbose shows it.
"$bin" --headless --scene MainMenu --frames 30 > "$home/out" 2>&1
grep -qv '^\(warning\|error\): ' "$home/out" && fail "info lines on the terminal: $(grep -v '^\(warning\|error\): ' "$home/out" | head -3)"
"$bin" --headless --scene MainMenu --frames 30 --verbose > "$home/out" 2>&1
[ -s "$home/out" ] || fail "--verbose printed nothing"

"$bin" --version | grep -qE '^snarewood [0-9]+\.[0-9]+\.[0-9]+$' || fail "--version: $("$bin" --version)"
[ $status = 0 ] && echo "files and folders as they should be"
exit $status
