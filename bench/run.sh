#!/usr/bin/env bash
# Builds the program (Release), the two comparison windows and the probes, then measures on one
# Xvfb display: start-up of program, baseline and empty window in turn, and the click response.
# Prints the table and keeps it, with the raw numbers, in the results folder.
#
# Settings (environment): RUNS (start-ups of each, default 30), CLICKS (default 1000),
# BENCH_BUILD (build and results folder, default build/bench under the repository).
set -euo pipefail

# Installs, through apt-get (and sudo when not root), only those of the given packages that are
# missing; when all are there no package tool runs at all.
install_missing() {
    local missing
    missing=$(dpkg-query -W -f='${db:Status-Abbrev}${Package}\n' "$@" 2>&1 |
        sed -n 's/^ii *//p' | sort | comm -13 - <(printf '%s\n' "$@" | sort))
    [ -n "$missing" ] || return 0
    echo "Installing:" $missing
    local sudo=
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
}

install_missing cmake ninja-build g++ pkg-config binutils \
    qt6-base-dev qt6-base-dev-tools libgl-dev \
    libxcb1-dev libxcb-damage0-dev libxcb-shm0-dev libxcb-xtest0-dev \
    fonts-liberation2 fonts-dejavu-core xvfb

runs=${RUNS:-30}
clicks=${CLICKS:-1000}
bench=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(dirname "$bench")
out=${BENCH_BUILD:-$top/build/bench}
results="$out/results"
mkdir -p "$results"

cmake -S "$top" -B "$out/program" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/program" --target pMorvane1
cmake -S "$bench" -B "$out/tools" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/tools"

declare -A binary=(
    [program]="$out/program/src/pMorvane1"
    [baseline]="$out/tools/baseline_window"
    [empty]="$out/tools/empty_window"
)
kinds=(program baseline empty)

: >"$results/sizes.tsv"
for kind in "${kinds[@]}"; do
    strip -o "$results/$kind.stripped" "${binary[$kind]}"
    echo "$kind $(stat -c %s "$results/$kind.stripped")" >>"$results/sizes.tsv"
    rm "$results/$kind.stripped"
done

# A desktop of our own: nothing of the caller's session, settings or caches leaks in.
scratch=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
    grep -q . "$scratch/display" 2>/dev/null && break
    sleep 0.1
done
display=":$(tr -d '\n' <"$scratch/display")"
[ "$display" != ":" ] || { echo "Xvfb gave no display number" >&2; exit 1; }

unset WAYLAND_DISPLAY XAUTHORITY SESSION_MANAGER QT_QPA_PLATFORM QT_STYLE_OVERRIDE QT_SCALE_FACTOR
export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/home" XDG_CONFIG_HOME="$scratch/home/config" \
    XDG_CACHE_HOME="$scratch/home/cache"
mkdir -p "$HOME" && chmod 700 "$HOME"

quiet_ms=500
probe() {
    "$out/tools/startup_probe" "$display" "$quiet_ms" "${binary[$1]}" 2>>"$results/programs.log"
}

# One start of each first, so that none pays alone for cold caches; then in turn, each round
# beginning with another kind so that none always follows the same one.
for kind in "${kinds[@]}"; do probe "$kind" >/dev/null; done
: >"$results/startup.tsv"
for ((round = 0; round < runs; ++round)); do
    for ((i = 0; i < ${#kinds[@]}; ++i)); do
        kind=${kinds[(round + i) % ${#kinds[@]}]}
        echo "$kind $(probe "$kind")" >>"$results/startup.tsv"
    done
    printf '\rstart-ups: %d/%d' $((round + 1)) "$runs" >&2
done
echo >&2

echo "clicks: $clicks ..." >&2
"$out/tools/response_probe" "$display" "$clicks" "${binary[program]}" >"$results/response.txt" \
    2>>"$results/programs.log"

{
    echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //');" \
        "Qt $(pkg-config --modversion Qt6Core 2>/dev/null || dpkg-query -W -f='${Version}' qt6-base-dev);" \
        "$(date -u +%Y-%m-%d)."
    echo
    "$out/tools/summarise" "$results/startup.tsv" "$results/sizes.tsv" "$results/response.txt"
} | tee "$results/table.md"
