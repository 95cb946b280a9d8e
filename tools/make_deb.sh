#!/usr/bin/env bash
# Builds the Debian package in OUT/ from a copy of this tree, checks it with
# lintian (no errors), installs it into a throwaway root and plays the
# installed game headless there: make_deb.sh OUT
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
src=$out/snarewood-$version
rm -rf "$src" && mkdir -p "$src"
# The tracked files and new ones, never build trees or local clutter.
(cd "$root" && git ls-files -co --exclude-standard | grep -v '^build' | while IFS= read -r f; do
   [ -e "$f" ] && cp --parents -P "$f" "$src"
 done)
export DEB_BUILD_OPTIONS="parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}"
if command -v ccache > /dev/null; then export CMAKE_CXX_COMPILER_LAUNCHER=ccache; fi
(cd "$src" && dpkg-buildpackage -us -uc -b > "$out/build.log" 2>&1) || { tail -40 "$out/build.log"; exit 1; }
deb=$(ls "$out"/snarewood_"$version"_*.deb)
echo "built $deb"
# As root lintian says it should not be; that line is not a finding.
status=0
lintian --fail-on error "$deb" > "$out/lintian.raw" 2>&1 || status=$?
grep -v "running with root privileges" "$out/lintian.raw" > "$out/lintian.log" || true
cat "$out/lintian.log"
[ "$status" = 0 ] || { echo "lintian found errors in $deb"; exit 1; }
bash "$root/tests/install/DebRunsInstalled.sh" "$deb"
