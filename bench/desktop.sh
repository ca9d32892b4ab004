# Sourced by run.sh and profile.sh: an X display of our own on Xvfb, in an environment in which
# nothing of the caller's session, settings or caches leaks in, as one of two sessions:
#
#   bare     the X server alone: no window manager, no session bus (libdbus then launches a
#            bus of its own for every Qt program that starts, and waits for it)
#   desktop  as a desktop runs a program: a session bus, the accessibility bus on it, openbox
#
# start_session KIND leaves $display; stop_session ends all of it (also when the script exits).

scratch=$(mktemp -d)
session_pids=()
stop_session() {
    local pid
    for pid in "${session_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${session_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    session_pids=()
    unset DBUS_SESSION_BUS_ADDRESS
}
trap 'stop_session; rm -rf "$scratch"' EXIT

# Polls COMMAND until it succeeds, for at most ten seconds.
wait_until() {
    for _ in $(seq 100); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "gave up waiting for: $*" >&2
    return 1
}

start_session() {
    unset WAYLAND_DISPLAY XAUTHORITY SESSION_MANAGER QT_QPA_PLATFORM QT_STYLE_OVERRIDE QT_SCALE_FACTOR \
        DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS XDG_CURRENT_DESKTOP
    rm -rf "$scratch/home" && mkdir -p "$scratch/home" && chmod 700 "$scratch/home"
    export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/home" \
        XDG_CONFIG_HOME="$scratch/home/config" XDG_CACHE_HOME="$scratch/home/cache"

    : >"$scratch/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
    session_pids+=($!)
    wait_until grep -q . "$scratch/display"
    display=":$(tr -d '\n' <"$scratch/display")"
    export DISPLAY=$display
    [ "$1" = desktop ] || return 0

    dbus-daemon --session --nofork --print-address=4 4>"$scratch/bus" 2>/dev/null &
    session_pids+=($!)
    wait_until grep -q . "$scratch/bus"
    export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$scratch/bus")
    /usr/libexec/at-spi-bus-launcher --launch-immediately 2>/dev/null &
    session_pids+=($!)
    wait_until sh -c 'dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q true'
    openbox >/dev/null 2>&1 &
    session_pids+=($!)
    wait_until sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
}
