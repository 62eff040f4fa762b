#!/usr/bin/env bash
# Sends each signal named to plotgraph --render while its new file has a temporary name, held there
# by a library loaded in front of the C library. Each signal must end the program as it ends any
# program, killed by that signal, with no temporary file left behind, and with the picture
# either as it was (or absent) or the whole new one: as it was while the file is being written or
# waits complete under its temporary name, the whole new one once the rename has begun.
#
# Usage: check_signal_cleanup.sh PLOTGRAPH PAUSED_WRITE_LIBRARY SIGNAL...
#   each SIGNAL as kill names it: TERM, QUIT, RTMIN+1
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../preload-helpers.sh"

readArguments PAUSED_WRITE_LIBRARY "SIGNAL..." "$@"
# A signal that dumps core is not to leave one in the test's folder.
ulimit -c 0
makeWorkFolder

"$program" --render "$work/reference.png" || { echo "plotgraph --render fails alone" >&2; exit 1; }

# One run: NAME, the signal, whether an older picture is there, where the program is held and
# whether it may make unnamed files, and what the picture must be afterwards: "before" for as it
# was, "new" for the whole new picture.
check() {
    local name=$1 signal=$2 older=$3 pauseAt=$4 unnamed=$5 expect=$6
    local folder=$work/run
    rm -rf "$folder" "$work/ready" && mkdir "$folder"
    if [[ $older == older ]]; then
        printf 'an older picture' >"$folder/plot.png"
    fi
    local noUnnamed=1
    [[ $unnamed == unnamed ]] && noUnnamed=0
    # A background job of a shell without job control starts with SIGINT ignored, and the test
    # may have been started with other signals ignored; env gives the program every default back,
    # and only the program is given the library.
    env --default-signal PLOTGRAPH_NO_UNNAMED_FILES=$noUnnamed PLOTGRAPH_PAUSE_AT=$pauseAt \
        PLOTGRAPH_PAUSE_READY="$work/ready" LD_PRELOAD="$library" \
        "$program" --render "$folder/plot.png" >"$work/out" 2>"$work/errors" &
    local pid=$!
    if ! waitForPause "$pid" "$work/ready"; then
        fault "$name: never reached the pause: $(cat "$work/errors")"
        return
    fi
    local temporaries
    temporaries=$(cd "$folder" && compgen -G '.plotgraph-*')
    [[ -n $temporaries ]] || fault "$name: no temporary file while paused: $(cd "$folder" && ls -A)"
    kill "-$signal" "$pid"
    # The shell's own report of the signal is left out: the status says it.
    wait "$pid" 2>/dev/null
    local status=$?
    local expected=$((128 + $(kill -l "$signal")))
    ((status == expected)) || fault "$name: status $status, not $expected: $(cat "$work/errors")"
    [[ ! -s $work/out && ! -s $work/errors ]] ||
        fault "$name: said '$(cat "$work/out" "$work/errors")'"
    local left
    left=$(cd "$folder" && compgen -G '.plotgraph-*')
    [[ -z $left ]] || fault "$name: left $left behind"
    if [[ $expect == new ]]; then
        cmp -s "$folder/plot.png" "$work/reference.png" || fault "$name: not the whole new picture"
    elif [[ $older == older ]]; then
        [[ $(cat "$folder/plot.png") == "an older picture" ]] ||
            fault "$name: the older picture was not kept"
    else
        [[ ! -e $folder/plot.png ]] || fault "$name: a picture appeared"
    fi
}

# Where the program is held, whether it may make unnamed files there, and what the picture must be.
points=(
    "write named before"
    "close named before"
    "close unnamed before"
    "rename named new"
)
for signal in "${part[@]}"; do
    for older in new older; do
        for point in "${points[@]}"; do
            read -r pauseAt unnamed expect <<<"$point"
            check "SIG$signal-$older-$pauseAt-$unnamed" "$signal" "$older" "$pauseAt" "$unnamed" \
                "$expect"
        done
    done
done

finish "every signal ended the program and left no temporary file"
