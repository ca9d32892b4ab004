# Sourced by run.sh and profile.sh: counts with callgrind, thread by thread, the instructions a
# program spends from exec until its window's content has settled.
#
# count_in_callgrind KIND FOLDER runs ${binary[KIND]} on the current display. A dump is written
# after each frame the toolkit hands to the X server (they come from the main thread); once no
# frame has come for five seconds all threads are dumped, the process is killed, and its pid is
# printed. Files: FOLDER/callgrind.KIND.PID.PART-THREAD, thread 01 the main thread.
count_in_callgrind() {
    local kind=$1 folder=$2
    rm -f "$folder/callgrind.$kind".*
    valgrind --tool=callgrind --separate-threads=yes --dump-after='QWidgetRepaintManager::paintAndFlush*' \
        --callgrind-out-file="$folder/callgrind.$kind.%p" "${binary[$kind]}" 2>>"$folder/callgrind.log" &
    local pid=$! frames=0 seen quiet=0
    for _ in $(seq 1200); do
        sleep 0.1
        seen=$(find "$folder" -name "callgrind.$kind.$pid.*" | wc -l)
        if ((seen > 0 && seen == frames)); then quiet=$((quiet + 1)); else quiet=0; fi
        frames=$seen
        ((quiet < 50)) || break
    done
    callgrind_control --dump=settled "$pid" >/dev/null 2>&1
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$pid"
}

# Prints "MAIN ALL": the main thread's instructions up to its last frame, and those of all
# threads together (the other threads' counted up to the final dump).
instructions_to_settled() {
    local kind=$1 folder=$2 pid
    pid=$(count_in_callgrind "$kind" "$folder")
    local last
    last=$(find "$folder" -name "callgrind.$kind.$pid.*" | sed 's/.*\.\([0-9]*\)-[0-9]*$/\1/' | sort -n | tail -1)
    local file part thread count main=0 others=0
    for file in "$folder/callgrind.$kind.$pid".*; do
        part=${file##*.$pid.}
        thread=${part#*-}
        part=${part%-*}
        count=$(sed -n 's/^summary: //p' "$file")
        if [ "$thread" = 01 ]; then
            [ "$part" = "$last" ] || main=$((main + count))
        elif [ "$part" = "$last" ]; then
            others=$((others + count))
        fi
    done
    echo "$main $((main + others))"
}
