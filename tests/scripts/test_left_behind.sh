#!/usr/bin/env bash
# The test command's last check: a process that carries the run's mark and outlived the tests,
# here one in a session of its own as a daemon is, is named and ended, and the check fails; with
# none left it passes. Usage: test_left_behind.sh LEFT-BEHIND-SCRIPT
set -uo pipefail
check=$1
mark="check.$$.$RANDOM"

MORVANE_TEST_RUN=$mark setsid sleep 600 &
left=$!
trap 'kill -KILL "$left" 2>/dev/null' EXIT

# As the test command runs it: carrying the mark itself.
if output=$(MORVANE_TEST_RUN=$mark "$check" "$mark"); then
    echo "passed although a process was left: $output"
    exit 1
fi
echo "$output"
if ! grep -q "$left: sleep 600" <<<"$output"; then
    echo "did not name the process left behind"
    exit 1
fi
# Ended, it is at most a zombie that waits for this script.
read -r _ _ state _ 2>/dev/null <"/proc/$left/stat"
if [ -n "${state:-}" ] && [ "$state" != Z ]; then
    echo "did not end the process left behind"
    exit 1
fi
MORVANE_TEST_RUN=$mark "$check" "$mark" || { echo "failed with nothing left"; exit 1; }
