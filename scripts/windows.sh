#!/usr/bin/env bash
# Builds the program for 64-bit Windows here: installs what is missing, builds the toolkit for
# Windows once (kept in a cache folder, see windows/toolkit.sh), builds the program against it and
# writes build-windows/Morvane-Problem-VERSION-win64.zip (the folder a teacher copies to a PC)
# and build-windows/Morvane-Problem-VERSION-win64.msi (the installer for a school's computers).
# Usage: windows.sh [jobs]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The Linux build's packages and build tree: its artgen and to_pixels draw the artwork.
source "$here/setup.sh" windows
jobs=${1:-$(nproc)}
cmake --build "$build" --parallel "$jobs" --target artgen to_pixels

toolkit=$("$here/windows/toolkit.sh" "$jobs" | tail -n1)
windows="$top/build-windows"
cmake -S "$top" -B "$windows" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$toolkit/lib/cmake/Qt6/qt.toolchain.cmake" \
      -DMORVANE_HOST_TOOLS="$build/resources" >/dev/null
cmake --build "$windows" --parallel "$jobs"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$windows/CMakeCache.txt")
"$top/packaging/windows/pack.sh" "$windows/pMorvane1.exe" "$toolkit" \
    "$windows/resources/artwork/mainicon.ico" "$version" "$windows"
