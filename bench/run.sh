#!/usr/bin/env bash
# Builds the program (Release), the two comparison windows and the probes, then measures on one
# Xvfb display: start-up of program, baseline and empty window in turn, and the click response.
# Prints the table and keeps it, with the raw numbers, in the results folder.
#
# Settings (environment): RUNS (start-ups of each, default 30), CLICKS (default 1000),
# BENCH_BUILD (build and results folder, default build/bench under the repository),
# PROGRAM_REV (the commit of the program measured, default HEAD).
set -euo pipefail

runs=${RUNS:-30}
clicks=${CLICKS:-1000}
source "$(dirname "${BASH_SOURCE[0]}")/build.sh"

: >"$results/sizes.tsv"
for kind in "${kinds[@]}"; do
    strip -o "$results/$kind.stripped" "${binary[$kind]}"
    echo "$kind $(stat -c %s "$results/$kind.stripped")" >>"$results/sizes.tsv"
    rm "$results/$kind.stripped"
done

source "$bench/desktop.sh"

quiet_ms=500
probe() {
    "$out/tools/startup_probe" "$display" "$quiet_ms" "${binary[$1]}" 2>>"$results/programs.log"
}

# One start of each first, so that none pays alone for cold caches; then in turn, each round
# beginning with another kind so that none always follows the same one.
for kind in "${kinds[@]}"; do probe "$kind" >/dev/null; done
: >"$results/startup.tsv"
for ((round = 0; round < runs; ++round)); do
    for ((i = 0; i < ${#kinds[@]}; ++i)); do
        kind=${kinds[(round + i) % ${#kinds[@]}]}
        echo "$kind $(probe "$kind")" >>"$results/startup.tsv"
    done
    printf '\rstart-ups: %d/%d' $((round + 1)) "$runs" >&2
done
echo >&2

echo "clicks: $clicks ..." >&2
"$out/tools/response_probe" "$display" "$clicks" "${binary[program]}" >"$results/response.txt" \
    2>>"$results/programs.log"

{
    echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //');" \
        "Qt $(pkg-config --modversion Qt6Core 2>/dev/null || dpkg-query -W -f='${Version}' qt6-base-dev);" \
        "$(date -u +%Y-%m-%d); program: $program_version."
    echo
    "$out/tools/summarise" "$results/startup.tsv" "$results/sizes.tsv" "$results/response.txt"
} | tee "$results/table.md"
