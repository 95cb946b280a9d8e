#!/usr/bin/env bash
# Writes the man page snarewood.6 from the game's own --help and --version,
# so the page never disagrees with the program: make_manpage.sh BINARY OUT
set -euo pipefail
bin=$1
out=$2
version=$("$bin" --version | awk '{print $2}')
{
  echo ".TH SNAREWOOD 6 \"\" \"snarewood $version\" \"Games\""
  echo ".SH NAME"
  echo "snarewood \\- a platformer whose levels lie to you"
  echo ".SH SYNOPSIS"
  echo ".B snarewood"
  echo "[\\fIoptions\\fR]"
  echo ".SH DESCRIPTION"
  echo "Snarewood looks like every platformer you know, but hidden zones turn the"
  echo "level against you: stones fall on your head, blocks grow thorns, bridges"
  echo "collapse and hollow logs take off like rockets. It opens at the consent"
  echo "screen, then the main menu with three save slots, the trap course and five"
  echo "levels. Arrows or A/D run, Up, W or Space jump, Down enters pipes, X or Ctrl"
  echo "shoot, Escape or P pause; a gamepad and touch work the same."
  echo ".SH OPTIONS"
  "$bin" --help | tail -n +2 | while IFS= read -r line; do
    opt=$(sed -E 's/^  (--?[^ ].*[^ ]) {2,}.*$/\1/' <<<"$line")
    text=$(sed -E 's/^  --?[^ ].*[^ ] {2,}(.*)$/\1/' <<<"$line")
    opt=${opt//-/\\-}
    echo ".TP"
    echo ".B $opt"
    echo "$text"
  done
  echo ".SH FILES"
  echo "The save file, options and best times live in the per-user data folder"
  echo "(\$XDG_DATA_HOME/Snarewood/Snarewood, by default ~/.local/share/Snarewood/Snarewood)."
  echo "Headless runs use a fresh temporary folder unless \\fB\\-\\-data\\-dir\\fR is given."
  echo ".SH ENVIRONMENT"
  echo ".TP"
  echo ".B SNAREWOOD_ASSETS"
  echo "the folder that holds the game's assets (scenes/, sprites/, ...)."
  echo ".SH EXIT STATUS"
  echo "0 on success, 1 when the game cannot start, 2 on bad arguments."
} > "$out"
