#!/usr/bin/env bash
# Sends each signal named to a window printing to a PDF file (Print to File) while the file's new
# version has a temporary name, held there by a library loaded in front of the C library. Each
# signal must end the program as it ends any program, with nothing left behind: no temporary file
# in the file's folder, nothing in the temporary folder, and the file either absent or the whole
# new page (once the rename has begun).
#
# Usage: check_print_signal_cleanup.sh PRINTING_DRIVER PAUSED_WRITE_LIBRARY SIGNAL...
#   each SIGNAL as kill names it: TERM, QUIT, RTMIN+1
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../preload-helpers.sh"

readArguments PAUSED_WRITE_LIBRARY "SIGNAL..." "$@"
driver=$program
ulimit -c 0
makeWorkFolder
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime TMPDIR=$work/tmp QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$TMPDIR"
chmod 700 "$XDG_RUNTIME_DIR"

# One run: NAME, the signal, where the program is held, whether it may make unnamed files, and
# whether the page must be there afterwards ("new") or not ("none").
check() {
    local name=$1 signal=$2 pauseAt=$3 unnamed=$4 expect=$5
    local folder=$work/run
    rm -rf "$folder" "$work/ready" "${TMPDIR:?}"/* && mkdir "$folder"
    local noUnnamed=1
    [[ $unnamed == unnamed ]] && noUnnamed=0
    env --default-signal PLOTGRAPH_NO_UNNAMED_FILES=$noUnnamed PLOTGRAPH_PAUSE_AT=$pauseAt \
        PLOTGRAPH_PAUSE_READY="$work/ready" LD_PRELOAD="$library" \
        "$driver" "$folder/printed.pdf" 300 >"$work/out" 2>"$work/errors" &
    local pid=$!
    local tries=0
    while [[ ! -e $work/ready ]] && ((tries++ < 600)) && kill -0 "$pid" 2>/dev/null; do
        sleep 0.05
    done
    if [[ ! -e $work/ready ]]; then
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        fault "$name: never reached the pause: $(cat "$work/out" "$work/errors")"
        return
    fi
    [[ -n $(cd "$folder" && compgen -G '.plotgraph-*') ]] ||
        fault "$name: no temporary file in the file's folder while paused: $(ls -A "$folder")"
    kill "-$signal" "$pid"
    wait "$pid" 2>/dev/null
    local status=$?
    local expected=$((128 + $(kill -l "$signal")))
    ((status == expected)) || fault "$name: status $status, not $expected: $(cat "$work/errors")"
    local left
    left=$(cd "$folder" && compgen -G '.plotgraph-*')
    [[ -z $left ]] || fault "$name: left $left behind"
    [[ -z $(ls -A "$TMPDIR") ]] || fault "$name: left $(ls -A "$TMPDIR") in the temporary folder"
    if [[ $expect == new ]]; then
        [[ $(head -c 5 "$folder/printed.pdf") == "%PDF-" && $(tail -c 6 "$folder/printed.pdf") == *"%%EOF"* ]] ||
            fault "$name: not the whole new page"
    else
        [[ ! -e $folder/printed.pdf ]] || fault "$name: a page appeared"
    fi
}

points=(
    "write named none"
    "close unnamed none"
    "rename named new"
)
for signal in "${part[@]}"; do
    for point in "${points[@]}"; do
        read -r pauseAt unnamed expect <<<"$point"
        check "SIG$signal-$pauseAt-$unnamed" "$signal" "$pauseAt" "$unnamed" "$expect"
    done
done

finish "every signal ended the printing window and left nothing behind"
