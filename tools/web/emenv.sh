#!/usr/bin/env bash
# Runs a command with Debian's Emscripten set up for a private, writable
# cache under WORK: a copy of the package's config with the cache unfrozen,
# and NODE_PATH pointing at Debian's shared Node modules (its optimizer needs
# acorn from there). Usage: emenv.sh WORK COMMAND...
set -euo pipefail
work=$(realpath -m "$1"); shift
config=$work/emscripten.config
if [ ! -f "$config" ]; then
  mkdir -p "$work"
  # Seeded from the package's prebuilt system libraries, so they are not rebuilt.
  [ -d "$work/emcache" ] || cp -a /usr/share/emscripten/cache "$work/emcache"
  sed -e 's/^FROZEN_CACHE *=.*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten > "$config.tmp"
  printf '\nCACHE = "%s"\n' "$work/emcache" >> "$config.tmp"
  mv "$config.tmp" "$config"
fi
export EM_CONFIG=$config
export NODE_PATH=/usr/share/nodejs
exec "$@"
