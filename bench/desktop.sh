# Sourced by run.sh and profile.sh: a display of our own on Xvfb, and an environment in which
# nothing of the caller's session, settings or caches leaks in. Leaves $display and $scratch;
# the server and the scratch folder go when the script exits.

scratch=$(mktemp -d)
xvfb_pid=
stop_desktop() {
    [ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; }
    rm -rf "$scratch"
}
trap stop_desktop EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
    grep -q . "$scratch/display" 2>/dev/null && break
    sleep 0.1
done
display=":$(tr -d '\n' <"$scratch/display")"
[ "$display" != ":" ] || { echo "Xvfb gave no display number" >&2; exit 1; }

unset WAYLAND_DISPLAY XAUTHORITY SESSION_MANAGER QT_QPA_PLATFORM QT_STYLE_OVERRIDE QT_SCALE_FACTOR
export DISPLAY=$display HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/home" \
    XDG_CONFIG_HOME="$scratch/home/config" XDG_CACHE_HOME="$scratch/home/cache"
mkdir -p "$HOME" && chmod 700 "$HOME"
