#!/usr/bin/env bash
# The time from a click on "График" to the picture changing on the screen, for plotgraph against a
# bare Qt Widgets program in Form1's layout that only repaints a picture of PicGraph's size on a
# click (bench/BareRepaint.cpp), under an Xvfb of its own. After a warm-up of each, the two start
# in turns; each start times its first click and then REPEATS more, and the medians of the first
# and of the repeat clicks are printed with the ratios. In the same run plotgraph_bench beside the
# bare program times the plot alone (BM_PlotGraphRaster), and what a repeat click takes beyond the
# bare repaint is put against it: the click's work that is not the plot.
#
# Usage: bench/click-latency.sh [PLOTGRAPH [BARE_REPAINT [RUNS]]]
#   PLOTGRAPH     build/app/plotgraph under the repository's root unless given
#   BARE_REPAINT  build/bench/plotgraph_bare_repaint under the repository's root unless given
#   RUNS          starts of each, at least 5 (21 unless given; fewer than 20 is a trial)
#
# Installs xvfb, python3-xlib and dbus-daemon where missing; click-latency.py beside this script
# clicks and takes the times.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/script-helpers.sh"

program=${1:-$root/build/app/plotgraph}
bare=${2:-$root/build/bench/plotgraph_bare_repaint}
runs=${3:-21}
# Repeat clicks in each start, after its first.
repeats=20
start_comparison "click-latency.sh" "$program" "$bare" "$runs" 5
bench_program=$(dirname "$bare")/plotgraph_bench
if [[ ! -x $bench_program ]]; then
    echo "click-latency.sh: no $bench_program; build the benchmarks first" >&2
    exit 2
fi
start_private_xvfb "click-latency.sh" 3600

# A desktop session has a session bus. Without one, Qt's D-Bus library forks during start-up to
# launch one; the fork leaves the picture's pages copy-on-write, and the first click that draws
# on them then takes a page fault for each page, in either program.
start_private_session_bus "click-latency.sh" 3600

# One start of $1, its picture checked as $2 (plot or mark) says, the times added to $3.first and
# $3.repeat in seconds.
click_once() {
    # Debian's own Python, the one python3-xlib is installed for.
    /usr/bin/python3 "$here/click-latency.py" "$1" "$2" "$repeats" >"$work/clicks" ||
        { echo "click-latency.sh: timing $1 failed" >&2; exit 1; }
    awk '$1 == "first" { print $2 }' "$work/clicks" >>"$3.first"
    awk '$1 == "repeat" { print $2 }' "$work/clicks" >>"$3.repeat"
}

click_once "$program" plot "$work/warm-up"
click_once "$bare" mark "$work/warm-up"
for name in plotgraph bare; do
    : >"$work/$name.first"
    : >"$work/$name.repeat"
done
for ((run = 0; run < runs; ++run)); do
    click_once "$program" plot "$work/plotgraph"
    click_once "$bare" mark "$work/bare"
done

# $1's medians in milliseconds, for the clicks in $work/$2.first and $work/$2.repeat.
report() {
    printf '%s: median %.2f ms for the first click (%d starts), %.2f ms for a repeat click (%d)\n' \
        "$1" "$(ratio "$(median <"$work/$2.first")" 0.001)" "$(wc -l <"$work/$2.first")" \
        "$(ratio "$(median <"$work/$2.repeat")" 0.001)" "$(wc -l <"$work/$2.repeat")"
}
# The ratio of plotgraph's median to the bare program's for the clicks of kind $1, and the
# difference of the two medians in milliseconds: what plotgraph adds to the bare repaint.
median_ratio() {
    local plotgraph bare
    plotgraph=$(median <"$work/plotgraph.$1")
    bare=$(median <"$work/bare.$1")
    echo "$(ratio "$plotgraph" "$bare")" \
        "($(awk -v a="$plotgraph" -v b="$bare" 'BEGIN { printf "%+.2f", (a - b) * 1000 }') ms)"
}
# The median real time of BM_PlotGraphRaster in seconds, from 20 repetitions.
plot_alone() {
    "$bench_program" --benchmark_filter='^BM_PlotGraphRaster$' --benchmark_repetitions=20 \
        --benchmark_out="$work/plot.json" --benchmark_out_format=json >/dev/null 2>&1 || return 0
    /usr/bin/python3 -c '
import json, sys
for run in json.load(open(sys.argv[1]))["benchmarks"]:
    if run.get("aggregate_name") == "median":
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[run["time_unit"]]
        print(run["real_time"] * scale)' "$work/plot.json"
}
plot_seconds=$(plot_alone)
[[ -n $plot_seconds ]] || { echo "click-latency.sh: $bench_program gave no time" >&2; exit 1; }

report plotgraph plotgraph
report "bare Qt Widgets repaint" bare
echo "first-click ratio plotgraph/bare: $(median_ratio first) (goal ≤ 1.1)"
echo "repeat-click ratio plotgraph/bare: $(median_ratio repeat) (goal ≤ 1.05)"
excess=$(awk -v a="$(median <"$work/plotgraph.repeat")" -v b="$(median <"$work/bare.repeat")" \
    'BEGIN { print a - b }')
printf 'the plot alone (BM_PlotGraphRaster): %.2f ms\n' "$(ratio "$plot_seconds" 0.001)"
echo "repeat click beyond the bare repaint / the plot alone: $(ratio "$excess" "$plot_seconds")" \
    "(goal ≤ 1.2)"
