#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures the build. Sourced by run.sh
# and screenshot.sh with "program", by test.sh with "tests"; each builds what it needs.
# Usage: source setup.sh program|tests
set -euo pipefail

# What building and running the program needs (and configuring the tree: the desktop tests'
# X client records requests, libxcb-record0-dev).
packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev libxcb1-dev libxcb-record0-dev libx11-dev
    fonts-liberation2 fonts-dejavu-core qt6-wayland qt6-base-private-dev libwayland-dev
)

# What only the tests need: X servers, window managers, a compositor, a screen reader's
# libraries and a screen reader, memcheck, and the tools that build and check the Debian package.
test_packages=(
    xvfb openbox icewm xdotool x11-utils imagemagick wmctrl xclip valgrind
    weston
    at-spi2-core dbus-daemon python3-pyatspi gir1.2-atspi-2.0 python3-gi orca
    dpkg-dev desktop-file-utils appstream appstream-compose lintian devscripts
    qt6-gtk-platformtheme
)

case "${1:-}" in
    program) ;;
    tests) packages+=("${test_packages[@]}") ;;
    *) echo "usage: source setup.sh program|tests" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$top/build"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
