#!/usr/bin/env bash
# Builds SDL2, SDL2_mixer, Bullet and SQLite to WebAssembly from Debian's source packages, once:
# each installs into $THRONG_WEB_CACHE/<package>-<version>/ (include/, lib/), and a folder that
# is there is never built again. Prints the cache folders' prefix list for CMake at the end.
# JOBS limits the parallel compiles (SDL2's configure step is serial whatever it says).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/cache.sh"
export NODE_PATH=/usr/share/nodejs
JOBS="${JOBS:-$(nproc)}"
# The emscripten cache Debian ships is read-only; builds do not need to write to it.
export EM_FROZEN_CACHE=1

prefix_of() { echo "$THRONG_WEB_CACHE/$(basename "$(web_source_of "$1")")"; }

# Runs one library's build in a scratch folder and moves the result into place only when it
# finished, so an interrupted build never leaves a folder that looks done.
build_once() {
  local name="$1" build_fn="$2" prefix started
  prefix="$(prefix_of "$name")"
  [ -f "$prefix/.done" ] && return 0
  started=$(date +%s)
  echo "web libs: building $(basename "$prefix")"
  rm -rf "$prefix" "$prefix.partial"
  mkdir -p "$prefix.partial"
  "$build_fn" "$(web_source_of "$name")" "$prefix.partial" >"$prefix.partial.log" 2>&1 || {
    echo "web libs: $name failed; the log is $prefix.partial.log" >&2
    tail -30 "$prefix.partial.log" >&2
    exit 1
  }
  touch "$prefix.partial/.done"
  mv "$prefix.partial" "$prefix"
  mv "$prefix.partial.log" "$prefix/build.log"
  echo "web libs: $(basename "$prefix") in $(($(date +%s) - started)) s"
}

cmake_lib() {
  local source="$1" prefix="$2"
  shift 2
  emcmake cmake -S "$source" -B "$prefix/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$prefix/build" -j "$JOBS"
  cmake --install "$prefix/build"
  rm -rf "$prefix/build"
}

build_sdl2() {
  # No threads: the page runs on one thread (no SharedArrayBuffer needed).
  cmake_lib "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
}

build_mixer() {
  # The game hands the mixer raw samples it synthesises or decodes itself: no codec is needed.
  cmake_lib "$1" "$2" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON \
    -DCMAKE_PREFIX_PATH="$(prefix_of libsdl2)" -DSDL2_DIR="$(prefix_of libsdl2)/lib/cmake/SDL2"
}

build_bullet() {
  # Single precision, as Debian's libbullet-dev that the desktop build links.
  cmake_lib "$1" "$2" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DINSTALL_LIBS=ON -DBUILD_BULLET3=OFF
}

build_sqlite() {
  local source="$1" prefix="$2"
  # The amalgamation is made by the host's compiler and tclsh, then compiled once for the browser.
  mkdir -p "$prefix/build" "$prefix/include" "$prefix/lib"
  (cd "$prefix/build" && "$source/configure" --disable-tcl >/dev/null && make -j "$JOBS" sqlite3.c)
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$prefix/build/sqlite3.c" \
    -o "$prefix/build/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$prefix/build/sqlite3.o"
  cp "$prefix/build/sqlite3.h" "$prefix/build/sqlite3ext.h" "$prefix/include/"
  rm -rf "$prefix/build"
}

# SDL2's configure step runs its checks one after another for minutes: Bullet and SQLite build
# beside it, the mixer (which needs SDL2) after it.
build_once libsdl2 build_sdl2 &
sdl=$!
build_once bullet build_bullet &
bullet=$!
build_once sqlite3 build_sqlite
wait "$bullet"
wait "$sdl"
build_once libsdl2-mixer build_mixer

echo "$(prefix_of libsdl2);$(prefix_of libsdl2-mixer);$(prefix_of bullet);$(prefix_of sqlite3)"
