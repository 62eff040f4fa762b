#!/usr/bin/env bash
# The time from starting plotgraph to its window being mapped and to the first paint of its
# picture area, against the same for a bare Qt Widgets program with one window and one button
# (bench/BareWindow.cpp), under an Xvfb of its own: first with no session bus, then with one of
# its own, as in a desktop session. After a warm-up of each, the two start in turns; the medians
# and the ratios are printed.
#
# Usage: bench/startup.sh [PLOTGRAPH [BARE_WINDOW [RUNS]]]
#   PLOTGRAPH    build/app/plotgraph under the repository's root unless given
#   BARE_WINDOW  build/bench/plotgraph_bare_window under the repository's root unless given
#   RUNS         starts of each, at least 10 (31 unless given)
#
# Installs xvfb, python3-xlib and dbus-daemon where missing; map-time.py beside this script takes
# the times.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
source "$here/script-helpers.sh"

program=${1:-$root/build/app/plotgraph}
bare=${2:-$root/build/bench/plotgraph_bare_window}
runs=${3:-31}
for executable in "$program" "$bare"; do
    if [[ ! -x $executable ]]; then
        echo "startup.sh: no program at $executable; build it first or give its path" >&2
        exit 2
    fi
done
if ! [[ $runs =~ ^[0-9]+$ ]] || ((runs < 10)); then
    echo "startup.sh: RUNS must be a number of at least 10" >&2
    exit 2
fi
require_packages xvfb python3 python3-xlib dbus-daemon

work=$(mktemp -d)
xvfb_pid=""
bus_pid=""
stop_servers() {
    stop_processes "$bus_pid" "$xvfb_pid"
    rm -rf "$work"
}
trap stop_servers EXIT
start_private_xvfb "startup.sh" 1800

start_once() {
    # Debian's own Python, the one python3-xlib is installed for.
    /usr/bin/python3 "$here/map-time.py" "$1" || { echo "startup.sh: timing $1 failed" >&2; exit 1; }
}

# Milliseconds of the median of column $2 (1 map, 2 paint) of $work/$1.times.
median_ms() {
    cut -d' ' -f"$2" "$work/$1.times" | median | awk '{ printf "%.1f", $1 * 1000 }'
}

# Times both programs in turns and prints the figures, headed $1.
measure() {
    start_once "$program" >/dev/null
    start_once "$bare" >/dev/null
    : >"$work/plotgraph.times"
    : >"$work/bare.times"
    for ((run = 0; run < runs; ++run)); do
        start_once "$program" >>"$work/plotgraph.times"
        start_once "$bare" >>"$work/bare.times"
    done
    echo "$1 ($runs runs of each):"
    local column what
    for column in 1 2; do
        what=$([[ $column == 1 ]] && echo "window mapped" || echo "picture area painted")
        printf '  to the %s: plotgraph %s ms, bare Qt Widgets window %s ms, ratio %s\n' \
            "$what" "$(median_ms plotgraph $column)" "$(median_ms bare $column)" \
            "$(ratio "$(median_ms plotgraph $column)" "$(median_ms bare $column)")"
    done
}

unset DBUS_SESSION_BUS_ADDRESS
measure "without a session bus"
start_private_session_bus "startup.sh" 1800
measure "with a session bus"
