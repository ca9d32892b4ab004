#!/usr/bin/env bash
# Log-off as Windows announces it to every top-level window of the program: asked with
# WM_QUERYENDSESSION, which it allows, then told with WM_ENDSESSION, on which it ends by
# itself with exit code 0, as it does on SIGTERM on Linux.
# Usage: test_session_end.sh FOLDER window_probe.exe PREFIX-desktop
folder=$1 probe=$2 prefix=$3 dpi=96
source "$(dirname "${BASH_SOURCE[0]}")/windows_session.sh"

start_program
answer=$(probe end-session "$caption") || fail "the program refused the end of the session: $answer"
await_program
[ "$status" = 0 ] || fail "the end of the session ended the program with $status"
check_no_warning
echo "$answer, exit 0"
