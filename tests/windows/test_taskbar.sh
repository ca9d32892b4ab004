#!/usr/bin/env bash
# The program's task-bar entry: one only, titled with the program file's name, of no area,
# owning the window whose caption stays the program's; minimised and restored from the entry and
# from the window's own minimise box, the window hiding and showing with it; and the entry's
# "Close" ends the program with exit code 0.
# Usage: test_taskbar.sh FOLDER window_probe.exe PREFIX-desktop
folder=$1 probe=$2 prefix=$3 dpi=96
source "$(dirname "${BASH_SOURCE[0]}")/windows_session.sh"

start_program
answer=$(probe taskbar "$caption") || fail "the task-bar entry: $answer"
# Only its entry is seen: the window has no area.
[ "$(grep '^entry' <<<"$answer")" = "entry pMorvane1 0x0" ] || fail "the task-bar entries: $answer"
await_program
[ "$status" = 0 ] || fail "the entry's Close ended the program with $status"
check_no_warning
echo "$answer" | tr '\n' ' '
echo "exit 0"
