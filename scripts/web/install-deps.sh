#!/usr/bin/env bash
# Installs what the browser build needs from Debian, only when something is missing: the compiler
# (emscripten), the browser the test drives (chromium), the tools that make SQLite's amalgamation,
# and the source packages of the libraries the game links, unpacked into the cache folder.
# Works as root or as a user with sudo. Prints nothing when all is there.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/cache.sh"

packages=(emscripten chromium ninja-build cmake tcl dpkg-dev nlohmann-json3-dev libspdlog-dev libglm-dev
  libstb-dev fonts-dejavu-core fonts-wqy-microhei nodejs python3)
# The libraries are built from these source packages (headers above are header-only and shared).
sources=(libsdl2 libsdl2-mixer bullet sqlite3)

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  as_root=(false)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "web install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update
  "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Source packages need a deb-src line: a copy of the system's sources with the type changed (the
# deb822 file of current Debian images, or the older one-line list).
if [ -z "$(apt-cache showsrc libsdl2 2>/dev/null)" ]; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    src_list=/etc/apt/sources.list.d/throng-deb-src.sources
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      "${as_root[@]}" tee "$src_list" >/dev/null
  else
    src_list=/etc/apt/sources.list.d/throng-deb-src.list
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | "${as_root[@]}" tee "$src_list" >/dev/null
  fi
  echo "web install-deps: added $src_list"
  "${as_root[@]}" apt-get update
fi

mkdir -p "$THRONG_WEB_CACHE/src"
cd "$THRONG_WEB_CACHE/src"
for s in "${sources[@]}"; do
  if ! ls "${s}"_*.dsc >/dev/null 2>&1; then
    apt-get source --download-only "$s"
  fi
  dsc="$(ls "${s}"_*.dsc | sort -V | tail -1)"
  dir="$(web_source_dir "$dsc")"
  if [ ! -d "$dir" ]; then
    dpkg-source --no-check -x "$dsc" "$dir" >/dev/null
  fi
done
