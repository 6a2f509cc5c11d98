#!/usr/bin/env bash
# `make web`: the libraries from the cache (built there the first time), then the game for the
# browser in FOLDER (build-web): index.html, throng-page.js, throng.js, throng.wasm, throng.data.
# JOBS limits the parallel compiles; WERROR=ON makes warnings fail, as in CI.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
folder="${1:-build-web}"
export NODE_PATH=/usr/share/nodejs # emscripten's tools need Debian's node modules
export EM_FROZEN_CACHE=1
prefixes="$("$here/build-libs.sh" | tail -1)"
# Without precompiled headers: this build, on another standard library, is the one that shows a file
# missing an include the desktop builds' precompiled headers bring in.
emcmake cmake -S "$here/../.." -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTHRONG_TESTS=OFF \
  -DTHRONG_BENCH=OFF -DTHRONG_PCH=OFF -DTHRONG_WERROR="${WERROR:-OFF}" "-DTHRONG_WEB_PREFIXES=$prefixes" >/dev/null
cmake --build "$folder" -j "${JOBS:-$(nproc)}"
echo "web: the page is in $folder/ ($(du -sh "$folder"/throng.wasm | cut -f1) of wasm, $(du -sh "$folder"/throng.data | cut -f1) of data)"
