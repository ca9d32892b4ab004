#!/usr/bin/env bash
# Sets up what is missing, builds, and renders the window into docs/window.png.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh" program
cmake --build "$build" --parallel --target render_window
QT_QPA_PLATFORM=offscreen "$build/tools/render_window" "$top/docs/window.png"
echo "Wrote $top/docs/window.png"
