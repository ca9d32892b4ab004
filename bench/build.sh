# Sourced by run.sh and profile.sh: installs what is missing, then builds the program as
# committed (PROGRAM_REV, default HEAD; the tree itself outside a git checkout) in Release, and
# the benchmark's own windows and probes. Leaves $out, $results, $program_source and ${binary[@]}.

# Installs, through apt-get (and sudo when not root), only those of the given packages that are
# missing; when all are there no package tool runs at all.
install_missing() {
    local package missing=()
    # dpkg-query fails for a package that was never installed: asked one at a time, inside a
    # condition, so that under set -e that ends nothing.
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends "${missing[@]}"
}

install_missing cmake ninja-build g++ pkg-config binutils git valgrind \
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev \
    libxcb1-dev libxcb-damage0-dev libxcb-shm0-dev libxcb-xtest0-dev libxcb-record0-dev libx11-dev \
    fonts-liberation2 fonts-dejavu-core xvfb x11-utils openbox dbus-daemon dbus-bin at-spi2-core

bench=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(dirname "$bench")
out=${BENCH_BUILD:-$top/build/bench}
results="$out/results"
mkdir -p "$results"

# The committed program, not whatever is half-edited in the checkout; exported again only when
# the commit changes, so that an unchanged program is not rebuilt.
rev=${PROGRAM_REV:-HEAD}
if commit=$(git -C "$top" rev-parse --verify -q "$rev^{commit}" 2>/dev/null); then
    if [ "$(cat "$out/source.commit" 2>/dev/null)" != "$commit" ]; then
        rm -rf "$out/source" && mkdir -p "$out/source"
        git -C "$top" archive "$commit" | tar -x -C "$out/source"
        echo "$commit" >"$out/source.commit"
    fi
    program_source="$out/source"
    program_version="commit ${commit:0:10}"
else
    program_source=$top
    program_version="the tree as it is"
fi

cmake -S "$program_source" -B "$out/program" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/program" --target pMorvane1
cmake -S "$bench" -B "$out/tools" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/tools"

declare -A binary=(
    [program]="$out/program/src/pMorvane1"
    [baseline]="$out/tools/baseline_window"
    [caret]="$out/tools/caret_window"
    [empty]="$out/tools/empty_window"
)
kinds=(program baseline caret empty)
