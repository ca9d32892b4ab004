#!/usr/bin/env bash
# The Wine prefix the Windows build's tests share: made anew before them, with Wine's Tahoma (the
# boxes' "MS Shell Dlg") and Marlett (the title bar's buttons), which a fresh prefix lacks;
# and its server ended after them, with every process it still runs. The offscreen platform
# on Windows reads its fonts from one folder (QT_QPA_FONTDIR), not through fontconfig, and knows
# none of fontconfig's substitutes: the prefix's fonts/ holds the families the program falls
# back to (Liberation, DejaVu), which take the place of the design's Windows fonts.
# The end-to-end tests each run in a copy of PREFIX-desktop, the same prefix with Wine's desktop
# in a window of its own (1280 x 1024): Wine draws the windows' frames there as Windows does.
# Usage: wine_prefix.sh set-up|end PREFIX
set -euo pipefail
export WINEPREFIX=$2 WINEDEBUG=-all
case $1 in
    set-up)
        if [ -d "$WINEPREFIX" ]; then wineserver -k || true; fi
        rm -rf "$WINEPREFIX" "$WINEPREFIX-desktop"
        # No display: the prefix is the same whichever the tests use.
        env -u DISPLAY -u WAYLAND_DISPLAY wineboot --init
        # A program that faults ends with the fault's code instead of waiting in Wine's crash
        # dialog.
        env -u DISPLAY -u WAYLAND_DISPLAY wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
        wineserver -w
        cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
           /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
        mkdir "$WINEPREFIX/fonts"
        for family in "Liberation Sans" "Liberation Mono" "DejaVu Sans"; do
            fc-list --format '%{file}\n' "$family"
        done | sort -u | xargs -d '\n' ln -s -t "$WINEPREFIX/fonts"
        cp -a "$WINEPREFIX" "$WINEPREFIX-desktop"
        (
            export WINEPREFIX="$WINEPREFIX-desktop"
            env -u DISPLAY -u WAYLAND_DISPLAY wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f
            env -u DISPLAY -u WAYLAND_DISPLAY wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f
            wineserver -w
        )
        ;;
    end)
        wineserver -k || true
        wineserver -w
        ;;
esac
