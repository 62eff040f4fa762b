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

source "$(dirname "${BASH_SOURCE[0]}")/script-helpers.sh"

program=${1:-$root/build/app/plotgraph}
bare=${2:-$root/build/bench/plotgraph_bare_window}
runs=${3:-31}
start_comparison "startup.sh" "$program" "$bare" "$runs" 10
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
