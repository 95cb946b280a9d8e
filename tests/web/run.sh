#!/usr/bin/env bash
# The browser test (or, with "bench", the browser benchmarks) of the page in
# SITE against the native game of BUILD. Installs the test's one npm package
# (playwright-core, pinned by package-lock.json; it downloads no browser) under
# SITE/.work/node and drives Debian's Chromium.
# Usage: run.sh SITE BUILD [bench]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
site=$(realpath -m "$1")
build=$(realpath "$2")
work=$site/.work
chromium=${CHROMIUM:-/usr/bin/chromium}
if [ ! -x "$chromium" ]; then
  echo "SKIPPED: the browser test needs Chromium ($chromium), which is not installed here;"
  echo "         as root, make web installs it (apt-get install chromium)."
  exit 77
fi
if [ ! -f "$site/snarewood.wasm" ]; then
  echo "SKIPPED: no web build in $site; make web builds it (make test does)."
  exit 77
fi
modules=$work/node
if ! cmp -s "$here/package-lock.json" "$modules/package-lock.json" || [ ! -d "$modules/node_modules/playwright-core" ]; then
  mkdir -p "$modules"
  cp "$here/package.json" "$here/package-lock.json" "$modules/"
  (cd "$modules" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
CHROMIUM=$chromium node "$here/BrowserTest.mjs" "$site" "$build/snarewood" "$(dirname "$(dirname "$here")")" "$work" "${3:-}"
