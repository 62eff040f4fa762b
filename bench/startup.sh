#!/usr/bin/env bash
# The time from starting plotgraph to its window being mapped, against the same for a bare Qt
# Widgets program with one window and one button (bench/BareWindow.cpp), under an Xvfb of its own.
# After a warm-up of each, the two start in turns; the medians and the ratio are printed.
#
# Usage: bench/startup.sh [PLOTGRAPH [BARE_WINDOW [RUNS]]]
#   PLOTGRAPH    build/app/plotgraph under the repository's root unless given
#   BARE_WINDOW  build/bench/plotgraph_bare_window under the repository's root unless given
#   RUNS         starts of each, at least 10 (31 unless given)
#
# Installs xvfb and python3-xlib where missing; map-time.py beside this script takes the times.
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
require_packages xvfb python3 python3-xlib

work=$(mktemp -d)
xvfb_pid=""
stop_xvfb() {
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap stop_xvfb EXIT
start_private_xvfb "startup.sh" 1800

start_once() {
    # Debian's own Python, the one python3-xlib is installed for.
    /usr/bin/python3 "$here/map-time.py" "$1" || { echo "startup.sh: timing $1 failed" >&2; exit 1; }
}

start_once "$program" >/dev/null
start_once "$bare" >/dev/null
: >"$work/plotgraph.times"
: >"$work/bare.times"
for ((run = 0; run < runs; ++run)); do
    start_once "$program" >>"$work/plotgraph.times"
    start_once "$bare" >>"$work/bare.times"
done

plotgraph_time=$(median <"$work/plotgraph.times")
bare_time=$(median <"$work/bare.times")
printf 'plotgraph: median %.1f ms from start to its window mapped (%d runs)\n' \
    "$(ratio "$plotgraph_time" 0.001)" "$runs"
printf 'bare Qt Widgets window: median %.1f ms (%d runs)\n' "$(ratio "$bare_time" 0.001)" "$runs"
echo "start-up ratio plotgraph/bare: $(ratio "$plotgraph_time" "$bare_time")"
