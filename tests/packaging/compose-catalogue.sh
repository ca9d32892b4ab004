#!/usr/bin/env bash
# Composes a software catalogue from the unpacked package, as a software centre's catalogue is
# made, and passes when it holds exactly one component and the composer reported no error or
# warning.
# Usage: compose-catalogue.sh UNPACKED_ROOT WORK_DIR
set -euo pipefail
root=$1
work=$2
rm -rf "$work"
mkdir -p "$work"

report=$(appstreamcli compose --no-color --no-net --print-report=full --origin=school \
    --result-root="$work/out" --hints-dir="$work/hints" --prefix=/usr "$root") || {
    echo "$report"
    exit 1
}
echo "$report"
if grep -qE '^\s*[EW]: ' <<<"$report"; then
    exit 1
fi

components=$(zcat "$work/out/usr/share/swcatalog/xml/school.xml.gz" | grep -c '<component ' || true)
echo "components in the catalogue: $components"
[ "$components" -eq 1 ]
