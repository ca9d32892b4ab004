#!/usr/bin/env bash
# Unpacks the package into a temporary root, starts the program from there without a display,
# and passes when it ends on SIGTERM with exit code 0 and printed nothing.
# Usage: run-packaged-program.sh PACKAGE.deb
set -euo pipefail

root=$(mktemp -d)
program=
# The program does not outlive the test, whichever way this ends.
trap '[ -z "$program" ] || kill -KILL "$program" 2>/dev/null; rm -rf "$root"' EXIT
dpkg-deb --extract "$1" "$root"

# A desktop session's runtime folder, which a bare test environment may lack.
mkdir -m 700 "$root/runtime"
XDG_RUNTIME_DIR="$root/runtime" QT_QPA_PLATFORM=offscreen "$root/usr/bin/pMorvane1" >"$root/output" 2>&1 &
program=$!

# The program installs its handler at start; a signal sent earlier would end it by default. Only
# the program's own handlers count: until the shell forked to start it has run it, that shell's
# show, and they catch SIGTERM.
executable=$(readlink -f "$root/usr/bin/pMorvane1")
catches_sigterm() {
    local caught
    [ "$(readlink "/proc/$program/exe" 2>/dev/null)" = "$executable" ] || return 1
    caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$program/status" 2>/dev/null) || return 1
    [ -n "$caught" ] && (( 16#$caught & (1 << (15 - 1)) ))
}
# The tests' start deadline, stretched as theirs are by MORVANE_TEST_TIME_SCALE.
scale=${MORVANE_TEST_TIME_SCALE:-1}
deadline=$((SECONDS + 30 * (${scale%%.*} > 1 ? ${scale%%.*} : 1)))
until catches_sigterm || ((SECONDS > deadline)); do
    sleep 0.02
done
if ! catches_sigterm; then
    echo "the program does not catch SIGTERM:"
    cat "$root/output"
    exit 1
fi

# Until it has ended (a zombie, not yet waited for, has ended too).
running() {
    local state
    read -r _ _ state _ 2>/dev/null <"/proc/$program/stat" && [ "$state" != Z ]
}
kill -TERM "$program"
while running && ((SECONDS <= deadline + 10)); do
    sleep 0.02
done
if running; then
    echo "still running after SIGTERM"
    exit 1
fi
status=0
wait "$program" || status=$?
program=
cat "$root/output"
echo "exit code $status"
[ "$status" -eq 0 ] && [ ! -s "$root/output" ]
