#!/usr/bin/env bash
# Sets up what is missing, builds the program, and starts it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh" program
cmake --build "$build" --parallel --target pMorvane1
exec "$build/src/pMorvane1"
