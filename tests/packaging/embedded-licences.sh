#!/usr/bin/env bash
# Every file of others that the build embeds in the program is named in the package's copyright
# file, with the copyright and licence that the copyright file of the Debian package it comes
# from states, and that licence's text. What the program embeds is read from the build itself:
# the resource collections the program is linked from, and in them each file that lies in
# neither the source nor the build tree.
# Usage: embedded-licences.sh BUILD_DIR SOURCE_DIR TARGET COPYRIGHT
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
target=$3
copyright=$4

# The first line of FIELD in the paragraph of a DEP-5 file whose Files field lists NAME.
files_field() {
    awk -v RS= -v name="$2" -v field="$3" '
        {
            files = ""; value = ""; n = split($0, lines, "\n"); in_files = 0
            for (i = 1; i <= n; ++i) {
                if (lines[i] ~ /^Files:/) { files = substr(lines[i], 7); in_files = 1; continue }
                if (in_files && lines[i] ~ /^[ \t]/) { files = files " " lines[i]; continue }
                in_files = 0
                if (value == "" && index(lines[i], field ":") == 1)
                    value = substr(lines[i], length(field) + 2)
            }
            k = split(files, listed, /[ \t]+/)
            for (j = 1; j <= k; ++j)
                if (listed[j] == name) { sub(/^[ \t]+/, "", value); print value; exit }
        }' "$1"
}

# Whether a stand-alone licence paragraph of that name, with its text, is in the file.
has_licence_text() {
    awk -v RS= -v name="$2" '
        index($0, "License: " name "\n") == 1 && $0 !~ /(^|\n)Files:/ { found = 1 }
        END { exit !found }' "$1"
}

# Checks one file the program embeds under NAME: the project's own when it lies in the source
# tree; made by the build from what its rule reads when it lies in the build tree (a copy made
# while configuring would hide where it comes from); else another package's, to be declared.
faults=0
check() {
    local name=$1 path=$2 input package origin
    # The build tree first: it may lie inside the source tree.
    case $path in
    "$build"/*)
        local rule
        rule=$(ninja -C "$build" -t query "$path" 2>/dev/null | sed -n '/^  input:/,/^  outputs:/p' | sed '1d;$d') || true
        if [ -z "$rule" ]; then
            echo "$name: $path is made by no rule of the build"
            faults=$((faults + 1))
            return
        fi
        for input in $rule; do
            case $input in "|" | "||") continue ;; /*) ;; *) input=$build/$input ;; esac
            case $input in "$source"/* | "$build"/*) ;; *) check "$name" "$input" ;; esac
        done
        return
        ;;
    "$source"/*) return ;;
    esac
    package=$(dpkg-query -S "$path" 2>/dev/null | head -n1 | cut -d: -f1)
    if [ -z "$package" ]; then
        echo "$name: $path belongs to no Debian package"
        faults=$((faults + 1))
        return
    fi
    origin=/usr/share/doc/$package/copyright
    local want_copyright want_licence have_copyright have_licence
    want_copyright=$(files_field "$origin" '*' Copyright)
    want_licence=$(files_field "$origin" '*' License)
    have_copyright=$(files_field "$copyright" "$name" Copyright)
    have_licence=$(files_field "$copyright" "$name" License)
    echo "$name (from $path, package $package): $want_copyright, $want_licence"
    if [ -z "$have_licence" ]; then
        echo "  not named in the copyright file"
        faults=$((faults + 1))
        return
    fi
    if [ "$have_copyright" != "$want_copyright" ] || [ "$have_licence" != "$want_licence" ]; then
        echo "  the copyright file says: $have_copyright, $have_licence"
        faults=$((faults + 1))
    fi
    if ! has_licence_text "$copyright" "$have_licence"; then
        echo "  the copyright file has no text of the licence $have_licence"
        faults=$((faults + 1))
    fi
}

qrcs=$(ninja -C "$build" -t inputs "$target" | grep '\.qrc$') || {
    echo "the build of $target lists no resource collection"
    exit 1
}
embedded=0
for qrc in $qrcs; do
    qrc_dir=$(dirname "$build/$qrc")
    # Each entry: its name in the program, then the file it is made from.
    while IFS=$'\t' read -r name path; do
        [[ $path = /* ]] || path="$qrc_dir/$path"
        [ -n "$name" ] || name=$(basename "$path")
        embedded=$((embedded + 1))
        check "$name" "$(realpath -m "$path")"
    done < <(sed -n 's|.*<file\( alias="\([^"]*\)"\)\?>\([^<]*\)</file>.*|\2\t\3|p' "$build/$qrc")
done
echo "$embedded files embedded, $faults faults"
[ "$embedded" -gt 0 ] && [ "$faults" -eq 0 ]
