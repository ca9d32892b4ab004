#!/usr/bin/env bash
# Names and ends every process that still carries the given mark in its environment once the
# tests that started them are over: X servers, window managers, buses, screen readers, the
# program. Exit status 1 when there was one. Usage: left-behind.sh MARK
set -uo pipefail
mark="MORVANE_TEST_RUN=$1"
# What this script starts does not carry the mark.
unset MORVANE_TEST_RUN

# Into `found`, with shell built-ins only: a subshell would carry the mark itself.
found=()
find_marked() {
    local file pid var vars
    found=()
    for file in /proc/[0-9]*/environ; do
        pid=${file#/proc/}
        pid=${pid%/environ}
        [ "$pid" = "$$" ] && continue
        mapfile -d '' vars 2>/dev/null <"$file" || continue
        for var in "${vars[@]}"; do
            if [ "$var" = "$mark" ]; then
                found+=("$pid")
                break
            fi
        done
    done
}

# Whether the process is on its way out: a zombie, one the kernel is ending (PF_EXITING in its
# flags), or one with a signal still to be delivered. Built-ins only, as above.
ending() {
    local stat key value
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 0
    # The fields after the name, which may hold spaces: state first, the flags seventh.
    read -r -a stat <<<"${stat##*) }"
    [[ ${stat[0]} == [ZX] ]] && return 0
    ((stat[6] & 0x4)) && return 0
    while read -r key value; do
        [[ $key == SigPnd: || $key == ShdPnd: ]] && ((16#$value != 0)) && return 0
    done 2>/dev/null <"/proc/$1/status"
    return 1
}

# Waits up to the scaled number of seconds until none is left; with "ending", only as long as
# one of those found is on its way out. Returns 0 when none is left.
until_none_left() {
    local scale=${MORVANE_TEST_TIME_SCALE:-1} tries pid going
    scale=${scale%%.*}
    for ((tries = 5 * $1 * (scale > 1 ? scale : 1); tries > 0; tries--)); do
        find_marked
        ((${#found[@]} == 0)) && return 0
        if [ "${2:-}" = ending ]; then
            going=0
            for pid in "${found[@]}"; do
                ending "$pid" && going=1 && break
            done
            ((going)) || return 1
        fi
        sleep 0.2
    done
    return 1
}

# Processes that the tests have just ended take a moment to go; one that still runs was left.
until_none_left 10 ending && exit 0

echo "Processes that the tests started are still running; ending them:"
for pid in "${found[@]}"; do
    mapfile -d '' words 2>/dev/null </proc/"$pid"/cmdline
    echo "  $pid: ${words[*]}"
done
kill -TERM "${found[@]}" 2>/dev/null
until_none_left 5 || kill -KILL "${found[@]}" 2>/dev/null
exit 1
