#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test headless.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh" tests
# Every process the tests start inherits this mark. Any still running once they are over was left
# behind: it is named and ended, and the run fails.
export MORVANE_TEST_RUN="$$.$(date +%s%N)"
trap 'status=$?; "$top/scripts/left-behind.sh" "$MORVANE_TEST_RUN" || status=1; exit $status' EXIT
# In parallel, one test for each processor (two at least); tests that cannot share a resource
# hold a lock on it, and those that keep processors busy count as more than one.
jobs=$(nproc)
((jobs >= 2)) || jobs=2
cmake --build "$build" --parallel
ctest --test-dir "$build" --output-on-failure --timeout 300 --parallel "$jobs"

# The widget and monkey tests and the whole-session test once more, built with AddressSanitizer and
# UndefinedBehaviorSanitizer.
sanitized="$top/build-sanitize"
cmake -S "$top" -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMORVANE_SANITIZE=ON \
      -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$sanitized" --parallel
ctest --test-dir "$sanitized" --output-on-failure --timeout 300 --parallel "$jobs" --label-regex 'widget|session'

# The Windows build (the toolkit for Windows comes from its cache after the first run), and its
# tests under Wine: the widget tests, and the program, its end of session and its installer end
# to end.
"$top/scripts/windows.sh" tests
ctest --test-dir "$top/build-windows" --output-on-failure --timeout 300 --parallel "$jobs"
