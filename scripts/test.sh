#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test headless.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh" tests
# Every process the tests start inherits this mark. Any still running once they are over was left
# behind: it is named and ended, and the run fails.
export MORVANE_TEST_RUN="$$.$(date +%s%N)"
trap 'status=$?; "$top/scripts/left-behind.sh" "$MORVANE_TEST_RUN" || status=1; exit $status' EXIT
# Here a compiler warning fails the build.
cmake "$build" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$build" --parallel
ctest --test-dir "$build" --output-on-failure --timeout 120

# The widget and monkey tests and the whole-session test once more, built with AddressSanitizer and
# UndefinedBehaviorSanitizer.
sanitized="$top/build-sanitize"
cmake -S "$top" -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMORVANE_SANITIZE=ON \
      -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$sanitized" --parallel
ctest --test-dir "$sanitized" --output-on-failure --timeout 300 --label-regex 'widget|session'
