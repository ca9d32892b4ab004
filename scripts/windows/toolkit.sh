#!/usr/bin/env bash
# Builds the toolkit for 64-bit Windows from Debian's source of the release the Linux build uses,
# once: the result is kept in a cache folder named after the release, the configure line and the
# cross compiler's version, and a later run with the same three finds it there.
# Prints the toolkit's install prefix on its last line.
# Usage: toolkit.sh
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
jobs=$(nproc)

release=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
toolchain="$top/cmake/MingwToolchain.cmake"
# The Windows platform with the toolkit's own copies of the image, font and compression
# libraries; only the modules the program and its tests use. The dfsg source lacks the tablet
# header, and the platform plugin of 6.4.2 needs DirectWrite 3 when Direct2D is off.
configure=(
    -release -shared -xplatform win32-g++ -qt-host-path /usr
    -nomake examples -nomake tests
    -no-opengl -no-dbus -no-icu
    -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre
    -no-feature-network -no-feature-sql -no-feature-printsupport -no-feature-concurrent
    -no-feature-xml -no-feature-vulkan -no-feature-direct2d
    -no-feature-tabletevent -no-feature-directwrite3
    -- -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
)
compiler=$(x86_64-w64-mingw32-g++-posix --version | head -n1)
key=$(printf '%s\n' "$release" "${configure[*]}" "$(cat "$toolchain")" "$compiler" | sha256sum | cut -c1-16)
cache="${XDG_CACHE_HOME:-$HOME/.cache}/morvane-problem"
prefix="$cache/qt-$release-win64-$key"

if [ -f "$prefix/.complete" ]; then
    echo "Toolkit for Windows: $prefix (cached)" >&2
    echo "$prefix"
    exit 0
fi

echo "Building the toolkit $release for Windows with $jobs jobs into $prefix" >&2
work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/sources"
# A private list with the source entries of the archive the installed package came from; the
# machine's own apt set-up stays as it is.
archive=$(apt-cache policy qt6-base-dev | awk -v v="$(dpkg-query -W -f='${Version}' qt6-base-dev)" \
    '$1 == "***" || $1 == v { seen = 1; next } seen && $2 ~ /^[a-z]+:\/\// { print $2, $3; exit }')
uri=${archive%% *}
suite=${archive#* }; component=${suite#*/}; suite=${suite%%/*}
[ -n "$uri" ] && [ -n "$suite" ] || { echo "No archive found for qt6-base-dev" >&2; exit 1; }
cat >"$work/apt/sources/toolkit.sources" <<SOURCES
Types: deb-src
URIs: $uri
Suites: $suite
Components: $component
SOURCES
apt_private=(-o Dir::Etc::sourcelist=/dev/null -o Dir::Etc::sourceparts="$work/apt/sources"
             -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=)
apt-get "${apt_private[@]}" update >&2
(cd "$work" && apt-get "${apt_private[@]}" source --download-only "qt6-base=$release" >&2)
dpkg-source -x "$work"/qt6-base_*.dsc "$work/src" >&2

mkdir -p "$work/build" "$prefix"
# The toolkit's own toolchain file loads this one: a copy in the cache outlives the checkout.
cp "$toolchain" "$prefix/mingw-w64.cmake"
(cd "$work/build" && "$work/src/configure" -prefix "$prefix" "${configure[@]}" \
     -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64.cmake" >&2)
cmake --build "$work/build" --parallel "$jobs" >&2
cmake --install "$work/build" >&2
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
