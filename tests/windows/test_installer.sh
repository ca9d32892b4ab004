#!/usr/bin/env bash
# The MSI as a school's administrator rolls it out, with Wine's msiexec, silently: it installs
# the deployed folder under Program Files with the Start menu's entry "Morvane-Problem" and its
# icon, the installed program starts and ends with 0; and removing it leaves no file behind.
# Usage: test_installer.sh PACKAGE.msi FOLDER window_probe.exe PREFIX-desktop
msi=$1 folder=$2 probe=$3 prefix=$4 dpi=96
source "$(dirname "${BASH_SOURCE[0]}")/windows_session.sh"

drive="$WINEPREFIX/drive_c"
listing() { (cd "$drive" && find . | sort); }
# Windows' own cache of installers, there on every Windows; a fresh Wine prefix makes it at the
# first installation.
mkdir -p "$drive/windows/Installer"
listing >"$work/before"
wine msiexec /i "$(winepath -w "$msi")" /qn || fail "msiexec /i failed"

installed="$drive/Program Files/Morvane-Problem"
diff <(cd "$folder" && find . -type f | sort) <(cd "$installed" && find . -type f | sort) ||
    fail "the installed files are not the deployed folder's"
# Per machine: ALLUSERS=1, which puts the entry into every user's Start menu. Wine's msiexec (8.0)
# puts ProgramMenuFolder into the installing user's menu whatever ALLUSERS says.
msiinfo export "$msi" Property | tr -d '\r' | grep -qx $'ALLUSERS\t1' || fail "the installer is not per machine"
entry=$(find "$drive/ProgramData/Microsoft/Windows/Start Menu/Programs" \
             "$drive"/users/*/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs -name Morvane-Problem.lnk)
[ -n "$entry" ] || fail "no Start menu entry \"Morvane-Problem\""
# The entry's icon, kept by the installer for it: the program's own.
icon=$(find "$drive/windows/Installer" -name pMorvane1.ico | head -n1)
[ -n "$icon" ] || fail "the Start menu entry has no icon"
cmp -s "$icon" "$(dirname "$msi")/resources/artwork/mainicon.ico" || fail "the entry's icon is not the program's"

count=$(find "$installed" -type f | wc -l)
folder="$installed"
start_program
key alt+s
await_program
[ "$status" = 0 ] || fail "the installed program ended with $status"
check_no_warning

wine msiexec /x "$(winepath -w "$msi")" /qn || fail "msiexec /x failed"
wineserver -w
left=$(comm -13 "$work/before" <(listing))
[ -z "$left" ] || fail "left behind: $left"
echo "installed $count files and the menu entry; removed, nothing left"
