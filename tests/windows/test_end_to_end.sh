#!/usr/bin/env bash
# The deployed program on Wine's desktop, driven by real keys: its window's client size and its
# place (centred, frame included), an evaluation read back through the clipboard, the
# explanation box opened and closed, and the end by Alt+S with exit code 0. Each box, the
# explanation and the error box of a handler that fails (error_box.exe, beside the deployed
# DLLs), shows the system's own icon at the system's icon size, pixel for pixel as the system
# draws it, and not the program's own drawing (in ARTWORK), which is shown elsewhere; the error
# box's text is in the system's font for message boxes. At a system resolution of DPI (96 unless
# given) the window, its controls, the icons and the font grow with it.
# Usage: test_end_to_end.sh FOLDER window_probe.exe PREFIX-desktop error_box.exe ARTWORK [DPI]
folder=$1 probe=$2 prefix=$3 error_box=$4 artwork=$5 dpi=${6:-96}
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

# The box's icon: the system's, at the system's size for its resolution (32 pixels at 100 %),
# which the program's own drawing is not.
icon_size=$(scaled 32)
box_icon() {
    local answer
    answer=$(probe box-icon "$1" "$2" "$icon_size" "Z:$artwork/$2.bmp") || fail "the box \"$1\": $answer"
    local opaque differs
    opaque=$(sed -n 's/^system .*, \([0-9]*\) opaque$/\1/p' <<<"$answer")
    differs=$(sed -n 's/^differs from own: //p' <<<"$answer")
    # Else this check could not tell the two apart.
    [ "$differs" -gt $((opaque / 2)) ] || fail "the system's $2 icon is too like the program's own: $answer"
    grep -qx 'own drawing shown: no' <<<"$answer" || fail "the box \"$1\" shows the program's own drawing: $answer"
    echo "$answer" | tr '\n' ' '
}

key alt+a
probe show "Informationen" >/dev/null || fail "Alt+A opened no box titled \"Informationen\""
information=$(box_icon Informationen information)
key Escape
probe gone "Informationen" || fail "Escape left the box open"

key alt+s
await_program
[ "$status" = 0 ] || fail "Alt+S ended the program with $status"
check_no_warning

# The error box, from a program beside the deployed DLLs and platform plugin.
mkdir "$work/failing"
cp -rs "$folder/." "$work/failing/"
cp "$error_box" "$work/failing/"
WINEQT_FORCE_STDERR_LOGGING=1 wine "$work/failing/$(basename "$error_box")" >"$work/fonts" 2>"$work/error.out" &
program=$!
error=$(box_icon Fehler error)
key Escape
await_program
[ "$status" = 0 ] || fail "closing the error box ended its program with $status"
check_no_warning "$work/error.out"
# The box's text is in the system's font for message boxes, at its size.
fonts=$(tr -d '\r' <"$work/fonts")
[[ "$fonts" =~ ^text\ (.+),\ message\ font\ (.+)$ ]] || fail "no fonts reported: $fonts"
[ "${BASH_REMATCH[1]}" = "${BASH_REMATCH[2]}" ] || fail "the error box's $fonts"
echo "$design at $cl,$ct, frame $left/$right/$top/$bottom, \"$copied\", box opened and closed, exit 0;" \
     "information box: $information; error box: $error; $fonts"
