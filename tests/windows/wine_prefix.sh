#!/usr/bin/env bash
# The Wine prefix the Windows build's tests share: made anew before them, with Wine's Tahoma (the
# boxes' "MS Shell Dlg") and Marlett (the title bar's buttons), which a fresh prefix lacks;
# and its server ended after them, with every process it still runs.
# Usage: wine_prefix.sh set-up|end PREFIX
set -euo pipefail
export WINEPREFIX=$2 WINEDEBUG=-all
case $1 in
    set-up)
        if [ -d "$WINEPREFIX" ]; then wineserver -k || true; fi
        rm -rf "$WINEPREFIX"
        # No display: the prefix is the same whichever the tests use.
        env -u DISPLAY -u WAYLAND_DISPLAY wineboot --init
        wineserver -w
        cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
           /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
        ;;
    end)
        wineserver -k || true
        wineserver -w
        ;;
esac
