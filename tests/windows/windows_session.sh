# Sourced by the end-to-end tests under Wine: an X server of the test's own, Wine's desktop on
# it in a copy of the desktop prefix (wine_prefix.sh), the program started from the deployed
# folder, and everything ended when the test ends. A failed test keeps its folder with a
# screenshot of the screen and what the program printed.
# Expects: folder (the deployed program), probe (window_probe.exe), prefix (PREFIX-desktop);
# and dpi, the system's resolution (Windows' text size: 96 is 100 %, 120 is 125 %).
set -euo pipefail
# Every wait gives up after 30 s (scaled): long enough for two busy cores.
scale=${MORVANE_TEST_TIME_SCALE:-1}
export MORVANE_PROBE_WAIT_MS=$((30000 * scale)) WINEDEBUG=-all
caption="Morvane-Problem (V1.2)"
work=$(mktemp -d "${TMPDIR:-/tmp}/morvane-wine.XXXXXX")
export WINEPREFIX="$work/prefix"
xvfb=""

finish() {
    local status=$?
    if [ "$status" -ne 0 ] && [ -n "${DISPLAY:-}" ]; then
        import -window root "$work/screen.png" 2>/dev/null || true
    fi
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
    if [ "$status" -eq 0 ]; then rm -rf "$work"; else echo "Kept: $work" >&2; fi
    exit "$status"
}
trap finish EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cp -a "$prefix" "$WINEPREFIX"
if [ "$dpi" != 96 ]; then
    env -u DISPLAY wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
    wineserver -w
fi
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq $((300 * scale))); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"

# The probe's lines, without the line ends of Windows' console.
probe() { wine "$probe" "$@" | tr -d '\r'; }

# Starts the program (its messages on standard error, as QT_FORCE_STDERR_LOGGING has them) and
# waits for its window; the probe's lines (client, frame, monitor, work) are in $work/window.
program=""
start_program() {
    WINEQT_FORCE_STDERR_LOGGING=1 wine "$folder/pMorvane1.exe" >"$work/program.out" 2>&1 &
    program=$!
    probe show "$caption" >"$work/window" || fail "no window titled \"$caption\""
}

# Waits for the program's end; its exit code is in $status.
status=""
await_program() {
    local polls=0
    while kill -0 "$program" 2>/dev/null; do
        [ "$polls" -lt $((300 * scale)) ] || fail "the program did not end"
        polls=$((polls + 1))
        sleep 0.1
    done
    status=0
    wait "$program" || status=$?
}

# The toolkit prints nothing, but for Wine's gaps: the per-monitor DPI awareness and the frame's
# scaling, which Wine 8 does not implement. What a program printed, in FILE (the program's
# output unless given).
check_no_warning() {
    local unexpected
    unexpected=$(grep -v -e '^SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) failed' \
                         -e '^EnableNonClientDpiScaling() failed for HWND' "${1:-$work/program.out}" || true)
    [ -z "$unexpected" ] || fail "the toolkit printed: $unexpected"
}

# One key, sent by the X server to Wine's desktop, which has the keyboard while the pointer is on it.
key() { xdotool mousemove 640 512 key --clearmodifiers "$1"; }
