#!/usr/bin/env bash
# plotgraph --render started with standard input, output or error closed: the program opens each
# missing one on /dev/null before it opens anything else, so that its new file never becomes one
# of them, and the picture comes out whole. The program is held half-way through writing its new
# file, by a library loaded in front of the C library, for the test to look at its descriptors.
#
# Usage: check_closed_descriptors.sh PLOTGRAPH PAUSED_WRITE_LIBRARY
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../preload-helpers.sh"

readArguments PAUSED_WRITE_LIBRARY "" "$@"
makeWorkFolder

"$program" --render "$work/reference.png" || { echo "plotgraph --render fails alone" >&2; exit 1; }

# Becomes the command given, with the descriptors named closed as the shell's redirections close
# them; run in a subshell of its own.
run_with_closed() {
    local closed=$1
    shift
    case $closed in
    2) exec "$@" 2>&- ;;
    "0 1") exec "$@" <&- >&- ;;
    "0 1 2") exec "$@" <&- >&- 2>&- ;;
    esac
}

for closed in "2" "0 1" "0 1 2"; do
    rm -f "$work/ready" "$work/plot.png"
    (run_with_closed "$closed" env PLOTGRAPH_PAUSE_AT=write PLOTGRAPH_PAUSE_READY="$work/ready" \
        LD_PRELOAD="$library" "$program" --render "$work/plot.png") &
    pid=$!
    if ! waitForPause "$pid" "$work/ready"; then
        fault "closed $closed: never reached the pause"
        continue
    fi
    for descriptor in $closed; do
        target=$(readlink "/proc/$pid/fd/$descriptor") || target="(closed)"
        [[ $target == /dev/null ]] ||
            fault "closed $closed: descriptor $descriptor is $target while the file is written"
    done
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null

    # Unheld, the picture is the whole picture, and the program says it succeeded.
    rm -f "$work/plot.png"
    (run_with_closed "$closed" "$program" --render "$work/plot.png")
    status=$?
    ((status == 0)) || fault "closed $closed: status $status"
    cmp -s "$work/plot.png" "$work/reference.png" || fault "closed $closed: not the whole picture"
done
finish "the closed descriptors were opened on /dev/null, and the picture came out whole"
