#!/usr/bin/env bash
# Builds the program (Release), the two comparison windows and the probes, then measures in two
# sessions, bare and desktop (see desktop.sh): start-up of program, baseline and empty window in
# turn, their instructions to the settled window, and in the desktop session the click response.
# Prints the table and keeps it, with the raw numbers, in the results folder.
#
# Settings (environment): RUNS (start-ups of each per session, default 120), CLICKS (default
# 1000), BENCH_BUILD (build and results folder, default build/bench under the repository),
# PROGRAM_REV (the commit of the program measured, default HEAD).
set -euo pipefail

runs=${RUNS:-120}
clicks=${CLICKS:-1000}
source "$(dirname "${BASH_SOURCE[0]}")/build.sh"
source "$bench/desktop.sh"
source "$bench/callgrind.sh"

: >"$results/sizes.tsv"
for kind in "${kinds[@]}"; do
    strip -o "$results/$kind.stripped" "${binary[$kind]}"
    echo "$kind $(stat -c %s "$results/$kind.stripped")" >>"$results/sizes.tsv"
    rm "$results/$kind.stripped"
done

# Shorter than half the caret's blink (the toolkit's default flash time, 1 s), so that the
# window is read before the caret first goes out.
quiet_ms=300
probe() {
    "$out/tools/startup_probe" "$display" "$quiet_ms" "${binary[$1]}" 2>>"$folder/programs.log"
}

for session in bare desktop; do
    folder="$results/$session"
    rm -rf "$folder" && mkdir -p "$folder"
    start_session "$session"
    echo "$session session, before its start-ups: $(cut -d' ' -f1-3 /proc/loadavg)" >"$folder/load.txt"

    # One start of each first, so that none pays alone for cold caches; then in turn, each
    # round beginning with another kind so that none always follows the same one.
    for kind in "${kinds[@]}"; do probe "$kind" >/dev/null; done
    for ((round = 0; round < runs; ++round)); do
        for ((i = 0; i < ${#kinds[@]}; ++i)); do
            kind=${kinds[(round + i) % ${#kinds[@]}]}
            echo "$kind $(probe "$kind")" >>"$folder/startup.tsv"
        done
        printf '\r%s session, start-ups: %d/%d' "$session" $((round + 1)) "$runs" >&2
    done
    echo >&2
    echo "$session session, after them: $(cut -d' ' -f1-3 /proc/loadavg)" >>"$folder/load.txt"

    echo "$session session, instructions ..." >&2
    for kind in "${kinds[@]}"; do
        echo "$kind $(instructions_to_settled "$kind" "$folder")" >>"$folder/instructions.tsv"
    done

    if [ "$session" = desktop ]; then
        echo "desktop session, clicks: $clicks ..." >&2
        "$out/tools/response_probe" "$display" "$clicks" "${binary[program]}" >"$folder/response.txt" \
            2>>"$folder/programs.log"
    fi
    stop_session
done

{
    echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //');" \
        "Qt $(pkg-config --modversion Qt6Core 2>/dev/null || dpkg-query -W -f='${Version}' qt6-base-dev);" \
        "$(date -u +%Y-%m-%d); program: $program_version."
    echo "Load (1, 5, 15 minutes): $(cat "$results/bare/load.txt" "$results/desktop/load.txt" | paste -sd';' | sed 's/;/; /g')"
    echo
    "$out/tools/summarise" "$results"
} | tee "$results/table.md"
