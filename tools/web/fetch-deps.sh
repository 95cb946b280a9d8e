#!/usr/bin/env bash
# Fetches and builds, once, what the web build links against: SDL2, SDL2_image
# and Box2D from Debian's source packages, compiled with Emscripten into a
# sysroot under WORK. Nothing of theirs is kept in the repository.
# Usage: fetch-deps.sh WORK JOBS
set -euo pipefail
work=$(realpath -m "$1")
jobs=${2:-4}
prefix=$work/sysroot
[ -f "$prefix/.done" ] && exit 0

# A private apt setup with deb-src lines for the system's own mirrors, so the
# system's sources stay as they are.
apt_dir=$work/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/parts" "$apt_dir/cache/archives/partial" "$work/src"
: > "$apt_dir/sources.list"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  sed 's/^Types: deb$/Types: deb-src/' "$f" > "$apt_dir/parts/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list | grep -v packages.cloud.google > "$apt_dir/sources.list" || true
fi
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o APT::Sandbox::User=root)
apt-get "${apt_opts[@]}" update -qq
cd "$work/src"
for pkg in libsdl2 libsdl2-image box2d; do
  ls "${pkg}"_*.dsc >/dev/null 2>&1 || apt-get "${apt_opts[@]}" source --download-only -qq "$pkg"
done
for pkg in libsdl2 libsdl2-image box2d; do
  [ -d "$pkg" ] || dpkg-source --no-check -x "$(ls "${pkg}"_*.dsc)" "$pkg" >/dev/null
done
sdl=$work/src/libsdl2
img=$work/src/libsdl2-image
b2d=$work/src/box2d

build_box2d() {
  emcmake cmake -S "$b2d" -B "$work/obj/box2d" "${cm[@]}" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBUILD_SHARED_LIBS=OFF >/dev/null
  cmake --build "$work/obj/box2d" -j "$jobs" >/dev/null
  cmake --install "$work/obj/box2d" >/dev/null
}
cm=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DSDL2_DIR="$prefix/lib/cmake/SDL2")
# Box2D needs nothing of SDL: it builds meanwhile.
build_box2d &
box2d_job=$!
emcmake cmake -S "$sdl" -B "$work/obj/sdl2" "${cm[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >/dev/null
cmake --build "$work/obj/sdl2" -j "$jobs" >/dev/null
cmake --install "$work/obj/sdl2" >/dev/null
# PNG only (the game writes screenshots), through SDL_image's own stb and
# miniz code: no libpng to build.
no_formats=()
for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do no_formats+=(-DSDL2IMAGE_$f=OFF); done
emcmake cmake -S "$img" -B "$work/obj/sdl2_image" "${cm[@]}" -DBUILD_SHARED_LIBS=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON \
  "${no_formats[@]}" >/dev/null
cmake --build "$work/obj/sdl2_image" -j "$jobs" >/dev/null
cmake --install "$work/obj/sdl2_image" >/dev/null
wait "$box2d_job"
# nlohmann-json is headers only: Debian's own, copied beside the others so the
# compiler never sees the system's include folder.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
touch "$prefix/.done"
