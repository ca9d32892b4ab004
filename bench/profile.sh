#!/usr/bin/env bash
# Counts the instructions the program and the baseline window spend from process start until
# their window is on screen (callgrind), and prints where they differ: the totals, and the
# inclusive cost of the functions where the program's start-up was seen to go.
# The profiles stay in the results folder for callgrind_annotate or kcachegrind.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/build.sh"
install_missing valgrind x11-utils
source "$bench/desktop.sh"

# Under callgrind a start-up takes seconds: wait for the window, give it time to paint, then
# have callgrind write what it counted so far, before the process is ended.
profile() {
    local kind=$1
    rm -f "$results/callgrind.$kind".*
    valgrind --tool=callgrind --callgrind-out-file="$results/callgrind.$kind.%p" "${binary[$kind]}" \
        2>>"$results/profile.log" &
    local pid=$!
    for _ in $(seq 600); do
        xwininfo -root -tree 2>/dev/null | grep -q '"Morvane-Problem (V1.2)"' && break
        sleep 0.1
    done
    sleep 3
    callgrind_control --dump=first-frame "$pid" >/dev/null
    sleep 1
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
    callgrind_annotate --inclusive=yes "$results/callgrind.$kind.$pid.1" >"$results/annotated.$kind.txt" 2>/dev/null
}

cost() {
    local found
    found=$(grep -F -m1 "$2" "$results/annotated.$1.txt" | awk '{print $1}') || true
    echo "${found:--}"
}

for kind in program baseline; do profile "$kind"; done

functions=(
    'PROGRAM TOTALS'
    'QFontDatabasePrivate::ensureFontDatabase()'
    'QFontDatabasePrivate::findFont('
    'QFontconfigDatabase::fallbacksForFamily('
    'QFontDatabasePrivate::loadEngine('
    'QLabel::heightForWidth('
    'QLabel::sizeHint()'
    'QWidget::setFont('
    'QPlainTextEdit::setPlainText('
    'QResource::uncompressedData()'
    'QTranslator::load('
    'QIcon::QIcon(QString const&)'
    'QImage::QImage(QString const&'
    'TApplication::Initialize('
    'TForm::TForm('
    'buildControls<'
    'QWidgetRepaintManager::paintAndFlush()'
)
{
    printf '| instructions (inclusive) | program | baseline |\n|---|---|---|\n'
    for function in "${functions[@]}"; do
        printf '| `%s` | %s | %s |\n' "$function" "$(cost program "$function")" "$(cost baseline "$function")"
    done
} | tee "$results/profile.md"
