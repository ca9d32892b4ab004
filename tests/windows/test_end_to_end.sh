#!/usr/bin/env bash
# The deployed program on Wine's desktop, driven by real keys: its window's client size and its
# place (centred, frame included), an evaluation read back through the clipboard, the
# explanation box opened and closed, and the end by Alt+S with exit code 0. At a system
# resolution of DPI (96 unless given) the window and its controls grow with it.
# Usage: test_end_to_end.sh FOLDER window_probe.exe PREFIX-desktop [DPI]
folder=$1 probe=$2 prefix=$3 dpi=${4:-96}
source "$(dirname "${BASH_SOURCE[0]}")/windows_session.sh"
# A length of the design (at 96 dpi) on this screen.
scaled() { echo $((($1 * dpi + 48) / 96)); }

start_program
read -r _ cl ct cr cb < <(grep '^client' "$work/window")
read -r _ fl ft fr fb < <(grep '^frame' "$work/window")
read -r _ ml mt mr mb < <(grep '^monitor' "$work/window")
design="$(scaled 448)x$(scaled 812)"
[ $((cr - cl))x$((cb - ct)) = "$design" ] || fail "client area $((cr - cl))x$((cb - ct)), not $design"
# Centred on the screen with its frame: the frame's margins left and right, above and below,
# differ by one pixel at most (an odd remainder); a frame taller than the screen stands at its
# top.
left=$((fl - ml)) right=$((mr - fr)) top=$((ft - mt)) bottom=$((mb - fb))
[ $((left - right)) -ge -1 ] && [ $((left - right)) -le 1 ] || fail "frame $left px from the left, $right px from the right"
if [ $((fb - ft)) -gt $((mb - mt)) ]; then
    [ "$top" = 0 ] || fail "a frame taller than the screen $top px from its top"
else
    [ $((top - bottom)) -ge -1 ] && [ $((top - bottom)) -le 1 ] || fail "frame $top px from the top, $bottom px from the bottom"
fi

# Alt+1 with both conditions True; the result read from the result field through the clipboard:
# a click into it, Ctrl+A, Ctrl+C, and the X clipboard that Wine fills.
key alt+1
xdotool mousemove $((cl + $(scaled $((264 + 60))))) $((ct + $(scaled $((558 + 11))))) click 1
key ctrl+a
key ctrl+c
copied=""
for _ in $(seq $((300 * scale))); do
    copied=$(xclip -o -selection clipboard 2>/dev/null || true)
    [ "$copied" = "Ganzer Kurs doof." ] && break
    sleep 0.1
done
[ "$copied" = "Ganzer Kurs doof." ] || fail "the result field held \"$copied\""

key alt+a
probe show "Informationen" >/dev/null || fail "Alt+A opened no box titled \"Informationen\""
key Escape
probe gone "Informationen" || fail "Escape left the box open"

key alt+s
await_program
[ "$status" = 0 ] || fail "Alt+S ended the program with $status"
check_no_warning
echo "$design at $cl,$ct, frame $left/$right/$top/$bottom, \"$copied\", box opened and closed, exit 0"
