# Shared by the browser build's scripts: where the cache folder is (outside the clone, so a fresh
# clone reuses it) and how a source package's folder and its built library are named.
THRONG_WEB_CACHE="${THRONG_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/throng-web}"
export THRONG_WEB_CACHE

# libsdl2_2.26.5+dfsg-1.dsc -> $THRONG_WEB_CACHE/src/libsdl2-2.26.5+dfsg-1
web_source_dir() {
  local base
  base="$(basename "$1" .dsc)"
  echo "$THRONG_WEB_CACHE/src/${base/_/-}"
}

# The unpacked source folder of one source package (the newest version in the cache).
web_source_of() {
  local dsc
  dsc="$(ls "$THRONG_WEB_CACHE/src/$1"_*.dsc | sort -V | tail -1)"
  web_source_dir "$dsc"
}
