#!/usr/bin/env bash
# Where the main thread's start-up goes, program against baseline, in the desktop session:
# callgrind's inclusive count, up to the first frame, of the functions each start-up choice of
# the program is about. The profiles stay in the results folder for callgrind_annotate.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/build.sh"
source "$bench/desktop.sh"
source "$bench/callgrind.sh"

folder="$results/profile"
rm -rf "$folder" && mkdir -p "$folder"
start_session desktop
for kind in program baseline; do
    pid=$(count_in_callgrind "$kind" "$folder")
    callgrind_annotate --inclusive=yes --threshold=100 "$folder/callgrind.$kind.$pid.1-01" \
        >"$folder/annotated.$kind.txt" 2>/dev/null
done
stop_session

total() {
    grep -m1 'PROGRAM TOTALS' "$folder/annotated.$1.txt" | awk '{print $1}'
}

cost() {
    local found
    found=$(grep -F -m1 ":$2" "$folder/annotated.$1.txt" | awk '{print $1}') || true
    echo "${found:--}"
}

# Each row: a function, and the choice its count is the evidence for (README).
rows=(
    'QApplication::QApplication(|the toolkit and its platform'
    'FcInit [|fontconfig'"'"'s set-up, the same for every Qt program here'
    'QFontconfigDatabase::populateFontDatabase()|the toolkit'"'"'s font list, the same for every Qt program here'
    'QFontDatabasePrivate::findFont(|fonts by their installed family'
    'QFontconfigDatabase::fallbacksForFamily(|fonts by their installed family'
    'QFontDatabasePrivate::loadEngine(|no font loaded beyond the plain window'"'"'s: no measuring at the design resolution'
    'QWidgetRepaintManager::paintAndFlush()|the first frame itself'
)
{
    printf '| instructions (inclusive, main thread) | program | baseline | for |\n|---|---|---|---|\n'
    printf '| all, to the first frame | %s | %s | |\n' "$(total program)" "$(total baseline)"
    for row in "${rows[@]}"; do
        function=${row%%|*}
        printf '| `%s` | %s | %s | %s |\n' "${function% \[}" "$(cost program "$function")" "$(cost baseline "$function")" \
            "${row#*|}"
    done
} | tee "$results/profile.md"
