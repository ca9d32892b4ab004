#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures the build. Sourced by run.sh
# and screenshot.sh with "program", by windows.sh with "windows", by test.sh with "tests";
# each builds what it needs.
# Usage: source setup.sh program|windows|tests
set -euo pipefail

# What building and running the program needs (the window hears the end of every drag through
# XInput, libxcb-xinput-dev).
packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev libxcb1-dev libxcb-xinput-dev libx11-dev
    fonts-liberation2 fonts-dejavu-core qt6-wayland qt6-base-private-dev libwayland-dev
)

# What only the tests need: X servers, window managers, a compositor, the desktop tests' record
# of X requests and their real input, a screen reader's libraries and a screen reader, memcheck,
# the tools that build and check the Debian package, and the C++ layout's checker. The window
# managers of the desktops schools run: Xfce's, GNOME's and its older one, MATE's (with its
# settings' schema), KDE's (with its decoration and its key bindings' daemon), fluxbox.
test_packages=(
    xvfb openbox icewm xdotool x11-utils imagemagick wmctrl xclip valgrind libxcb-record0-dev libxcb-xtest0-dev
    xfwm4 mutter metacity marco mate-settings-daemon-common kwin-x11 kwin-style-breeze libkf5globalaccel-bin fluxbox
    weston
    at-spi2-core dbus-daemon python3-pyatspi gir1.2-atspi-2.0 python3-gi orca
    dpkg-dev desktop-file-utils appstream appstream-compose lintian devscripts
    qt6-gtk-platformtheme clang-format
)

# What the Windows build needs (windows.sh): the cross compiler, the toolkit's source and the
# tools that pack the zip and the installer; and what its tests need: Wine and Wine's fonts for
# the boxes and the title bar, and the installer's reader.
windows_packages=(g++-mingw-w64-x86-64-posix mingw-w64-tools dpkg-dev xz-utils zip wixl)
windows_test_packages=(wine wine64 fonts-wine msitools)

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Each command its own build, so that neither compiles the other's objects again: the program's
# without the tests, the tests' with every warning an error.
case "${1:-}" in
    program)
        build="$top/build-program"
        configure=(-DBUILD_TESTING=OFF)
        ;;
    windows)
        # The program's build draws the artwork for the Windows one.
        packages+=("${windows_packages[@]}")
        build="$top/build-program"
        configure=(-DBUILD_TESTING=OFF)
        ;;
    tests)
        packages+=("${test_packages[@]}" "${windows_packages[@]}" "${windows_test_packages[@]}")
        build="$top/build"
        configure=(-DBUILD_TESTING=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
        ;;
    *) echo "usage: source setup.sh program|windows|tests" >&2; exit 2 ;;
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

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${configure[@]}" >/dev/null
