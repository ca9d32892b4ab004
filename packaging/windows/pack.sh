#!/usr/bin/env bash
# Packs the Windows build: the program with the toolkit's and the compiler's DLLs it loads and
# the windows platform plugin, as a zip of one folder and as an MSI installer.
# Usage: pack.sh PROGRAM.exe TOOLKIT_PREFIX ICON VERSION OUTPUT_DIR
set -euo pipefail
program=$1 toolkit=$2 icon=$3 version=$4 output=$5
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
name="Morvane-Problem-$version-win64"
folder="$output/$name"
rm -rf "$folder" "$output/$name.zip" "$output/$name.msi"
mkdir -p "$folder/platforms"
cp "$program" "$folder/"
cp "$toolkit/plugins/platforms/qwindows.dll" "$folder/platforms/"

# Where the DLLs that are not Windows' own come from: the toolkit, the compiler's runtime
# (C++, exceptions, stack protector) and the threads library.
compiler=x86_64-w64-mingw32-g++-posix
search=("$toolkit/bin" "$(dirname "$($compiler -print-file-name=libstdc++-6.dll)")"
        "$(dirname "$($compiler -print-file-name=libwinpthread-1.dll)")")
imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
find_dll() {
    local dir
    for dir in "${search[@]}"; do
        find "$dir" -maxdepth 1 -iname "$1" -print -quit
    done | head -n1
}
# Every DLL reached from the program and the plugin, once; one found nowhere is Windows' own.
pending=("$folder/pMorvane1.exe" "$folder/platforms/qwindows.dll")
declare -A seen=()
while ((${#pending[@]})); do
    file=${pending[0]}; pending=("${pending[@]:1}")
    for dll in $(imports "$file"); do
        key=${dll,,}
        [ -z "${seen[$key]:-}" ] || continue
        seen[$key]=1
        found=$(find_dll "$dll")
        [ -n "$found" ] || continue
        cp "$found" "$folder/"
        pending+=("$folder/$(basename "$found")")
    done
done

# The compiler's runtime comes with its symbols, which no one at a school reads.
x86_64-w64-mingw32-strip --strip-unneeded "$folder"/*.dll "$folder"/*.exe "$folder"/platforms/*.dll
(cd "$output" && zip -qrX "$name.zip" "$name")

# The installer: the program's component is written out in the source, the rest is listed.
libraries="$output/libraries.wxs"
(cd "$output" && find "$name" -type f ! -name pMorvane1.exe | sort) |
    wixl-heat --prefix "$name/" --directory-ref INSTALLDIR --component-group Libraries \
              --var var.SourceDir --win64 >"$libraries"
# wixl takes the files' names relative to where it runs.
(cd "$output" && wixl --arch x64 -D Win64=yes -D SourceDir="$name" -D Version="$version" \
     -D IconFile="$(realpath --relative-to=. "$icon")" -o "$name.msi" "$here/Morvane-Problem.wxs" "$libraries")
rm -f "$libraries"
echo "$output/$name.zip"
echo "$output/$name.msi"
