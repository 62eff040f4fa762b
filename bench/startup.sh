#!/usr/bin/env bash
# The time from starting plotgraph to its window being mapped and to the first paint of its
# picture area, against the same for a bare Qt Widgets program with one window and one button
# (bench/BareWindow.cpp), under an Xvfb of its own: first with no session bus, then with one of
# its own, as in a desktop session. After a warm-up of each, the two start in turns; the medians
# and the ratios are printed. The bare program links the core library as plotgraph does, so that
# it maps what a window with a picture needs; the shared objects each has mapped at its first
# paint are compared, and those only plotgraph maps are named.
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

# The median of column $2 (1 map, 2 paint) of $work/$1.times, in seconds and in milliseconds.
median_s() {
    cut -d' ' -f"$2" "$work/$1.times" | median
}
median_ms() {
    median_s "$1" "$2" | awk '{ printf "%.1f", $1 * 1000 }'
}

# The floor must map all that plotgraph maps at its first paint; what plotgraph maps beyond it is
# the program's own cost, named.
compare_objects() {
    /usr/bin/python3 "$here/map-time.py" --objects "$work/plotgraph.objects" "$program" >/dev/null ||
        { echo "startup.sh: timing $program failed" >&2; exit 1; }
    /usr/bin/python3 "$here/map-time.py" --objects "$work/bare.objects" "$bare" >/dev/null ||
        { echo "startup.sh: timing $bare failed" >&2; exit 1; }
    local only_bare only_plotgraph
    only_bare=$(comm -13 "$work/plotgraph.objects" "$work/bare.objects" | tr '\n' ' ')
    only_plotgraph=$(comm -23 "$work/plotgraph.objects" "$work/bare.objects" | grep -v '^plotgraph' |
        tr '\n' ' ' || true)
    if [[ -n $only_bare ]]; then
        echo "startup.sh: the bare window maps what plotgraph does not: $only_bare" >&2
        exit 1
    fi
    echo "  shared objects at the first paint: plotgraph $(wc -l <"$work/plotgraph.objects")," \
        "bare window $(wc -l <"$work/bare.objects"); only plotgraph's, besides its own:" \
        "${only_plotgraph:-none}"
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
    local column what goal
    for column in 1 2; do
        what=$([[ $column == 1 ]] && echo "window mapped" || echo "picture area painted")
        goal=$([[ $column == 2 ]] && echo " (goal ≤ 1.05)" || true)
        printf '  to the %s: plotgraph %s ms, bare Qt Widgets window %s ms, ratio %s%s\n' \
            "$what" "$(median_ms plotgraph $column)" "$(median_ms bare $column)" \
            "$(ratio "$(median_s plotgraph $column)" "$(median_s bare $column)")" "$goal"
    done
    compare_objects
}

unset DBUS_SESSION_BUS_ADDRESS
measure "without a session bus"
start_private_session_bus "startup.sh" 1800
measure "with a session bus"
