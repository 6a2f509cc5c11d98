#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when some are missing.
# Works as root (no sudo needed) or as a user with sudo.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build
  libsdl2-dev libsdl2-mixer-dev
  libgles-dev libegl-dev
  # The GL driver itself: llvmpipe (swrast_dri.so) and Mesa's EGL vendor, which render offscreen
  # (screenshots, the screenshot test, the render benchmark) with no display and no GPU.
  libgl1-mesa-dri libegl-mesa0
  libbullet-dev
  nlohmann-json3-dev
  libsqlite3-dev
  libspdlog-dev
  libglm-dev
  libstb-dev
  fonts-dejavu-core fonts-wqy-microhei
  libgtest-dev libgmock-dev libbenchmark-dev
  # CI's checks: the layer check (python3), the pinned formatter, and the fuzz targets (clang with
  # its libFuzzer runtime; llvm-14 brings llvm-symbolizer, which names the lines in a finding).
  python3 clang-format-14 clang-14 libclang-rt-14-dev llvm-14
  # The linker: several times faster than GNU ld on the sanitizer builds' large programs.
  lld
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: missing packages (${missing[*]}) and no sudo to install them; run this script as root" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
