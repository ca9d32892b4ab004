#!/usr/bin/env bash
# The homepage and screenshot settings: when set, the metainfo links both (with the text escaped
# for XML) and still validates without a finding; when empty, the default, it names neither.
# Usage: metainfo-links.sh METAINFO_CMAKE WORK_DIR PACKAGE_NAME VERSION APP_ID
set -euo pipefail
script=$1
work=$2
settings=(-DMORVANE_PACKAGE_NAME="$3" -DPROJECT_VERSION="$4" -DMORVANE_APP_ID="$5")
metainfo="$5.metainfo.xml"
rm -rf "$work"
mkdir -p "$work/set" "$work/empty"

(cd "$work/set" && cmake "${settings[@]}" -DMORVANE_HOMEPAGE_URL='https://schule.example/?kurs=1&jahr=2026' \
    -DMORVANE_SCREENSHOT_URL=https://schule.example/fenster.png -P "$script")
grep -F '<url type="homepage">https://schule.example/?kurs=1&amp;jahr=2026</url>' "$work/set/$metainfo"
grep -F '<image>https://schule.example/fenster.png</image>' "$work/set/$metainfo"
report=$(appstreamcli validate --no-net --explain "$work/set/$metainfo") || { echo "$report"; exit 1; }
echo "$report"
! grep -qE '(^|\s)[IWE]: ' <<<"$report"

(cd "$work/empty" && cmake "${settings[@]}" -P "$script")
if grep -E '<url|<screenshot' "$work/empty/$metainfo"; then
    echo "the default names a homepage or screenshot"
    exit 1
fi
