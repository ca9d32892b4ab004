#!/usr/bin/env bash
# Composes a software catalogue from the unpacked package, as a software centre's catalogue is
# made, and passes when it holds exactly one component, the composer reported no error or
# warning, and the 48-pixel icon a software centre shows is as crisp as the icon's grid: no more
# colours than the 32-pixel icon, which is the grid itself.
# Usage: compose-catalogue.sh UNPACKED_ROOT WORK_DIR APP_ID
set -euo pipefail
root=$1
work=$2
app_id=$3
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

icon=$work/out/usr/share/swcatalog/icons/school/48x48/$app_id.png
grid=$root/usr/share/icons/hicolor/32x32/apps/$app_id.png
size=$(identify -format '%wx%h' "$icon")
colours=$(identify -format '%k' "$icon")
grid_colours=$(identify -format '%k' "$grid")
echo "the catalogue's icon: $size, $colours colours; the grid: $grid_colours colours"
[ "$size" = 48x48 ] && [ "$colours" -eq "$grid_colours" ]
