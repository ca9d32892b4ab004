#!/usr/bin/env bash
# Builds the program for 64-bit Windows here: installs what is missing, builds the toolkit for
# Windows once (kept in a cache folder, see windows/toolkit.sh), builds the program against it and
# writes build-windows/Morvane-Problem-VERSION-win64.zip (the folder a teacher copies to a PC)
# and build-windows/Morvane-Problem-VERSION-win64.msi (the installer for a school's computers).
# With "tests" (as test.sh calls it), the tests for Wine too, with every warning an error.
# Usage: windows.sh [tests]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
case "${1:-}" in
    "") testing=(-DBUILD_TESTING=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF) ;;
    tests) testing=(-DBUILD_TESTING=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON) ;;
    *) echo "usage: windows.sh [tests]" >&2; exit 2 ;;
esac
# The Linux program's packages and build tree: its artgen and to_pixels draw the artwork.
source "$here/setup.sh" windows
cmake --build "$build" --parallel --target artgen to_pixels

toolkit=$("$here/windows/toolkit.sh" | tail -n1)
toolchain="$toolkit/lib/cmake/Qt6/qt.toolchain.cmake"
windows="$top/build-windows"
# A build configured against another toolkit (another cache folder) keeps that one's paths in
# its cache: it is configured afresh.
fresh=()
configured=$(sed -n 's/^CMAKE_TOOLCHAIN_FILE:[A-Z]*=//p' "$windows/CMakeCache.txt" 2>/dev/null || true)
[ "$configured" = "$toolchain" ] || fresh=(--fresh)
cmake "${fresh[@]}" -S "$top" -B "$windows" -G Ninja -DCMAKE_BUILD_TYPE=Release "${testing[@]}" \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DMORVANE_HOST_TOOLS="$build/resources" >/dev/null
cmake --build "$windows" --parallel
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$windows/CMakeCache.txt")
"$top/packaging/windows/pack.sh" "$windows/pMorvane1.exe" "$toolkit" \
    "$windows/resources/artwork/mainicon.ico" "$version" "$windows"
