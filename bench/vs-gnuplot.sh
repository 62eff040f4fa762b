#!/usr/bin/env bash
# The whole-process wall-clock time and peak memory of `plotgraph --render` to PNG and to SVG
# against gnuplot drawing the same picture: the curve's 1800 samples as points and both axes with
# a tick and a number at every integer, 701 x 501 pixels, PNG through gnuplot's pngcairo terminal;
# and the PNG against a bare process that loads the same libraries and only writes the golden
# picture's bytes (plotgraph_bare_writer beside the program's build), which is what the loader
# and the kernel cost before --render does anything of its own.
# After a warm-up of each, the four run in turns; the medians and the ratios are printed.
#
# Usage: bench/vs-gnuplot.sh [PLOTGRAPH [RUNS]]
#   PLOTGRAPH  the program, build/app/plotgraph under the repository's root unless given
#   RUNS       runs of each, at least 10 (21 unless given)
#
# Installs gnuplot-nox and time where missing. The wall time is taken by spawn-timer.py, one
# posix_spawn and one wait4 a run with no shell between; GNU time, in runs of its own, gives only
# the peak memory.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
source "$here/script-helpers.sh"

program=${1:-$root/build/app/plotgraph}
runs=${2:-21}
if [[ ! -x $program ]]; then
    echo "vs-gnuplot.sh: no program at $program; build it first or give its path" >&2
    exit 2
fi
if ! [[ $runs =~ ^[0-9]+$ ]] || ((runs < 10)); then
    echo "vs-gnuplot.sh: RUNS must be a number of at least 10" >&2
    exit 2
fi
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
bare_writer=$(dirname "$program")/../bench/plotgraph_bare_writer
if [[ ! -x $bare_writer ]]; then
    echo "vs-gnuplot.sh: no $bare_writer; build the benchmarks first" >&2
    exit 2
fi
require_packages gnuplot-nox time python3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/curve.gp" <<GNUPLOT
set terminal pngcairo size 701,501
set output '$work/gnuplot.png'
set xrange [-9:9]
set yrange [-9:9]
set samples 1800
unset key
set border 0
set xzeroaxis linetype -1
set yzeroaxis linetype -1
set xtics axis -9,1,9 nomirror
set ytics axis -9,1,9 nomirror
plot 3 * cos(x**2 + 5)**2 / (x + 10)**(3.0 / 5) with points pointtype 0 linecolor rgb 'red'
GNUPLOT

png_run=("$program" --render "$work/plotgraph.png")
svg_run=("$program" --render "$work/plotgraph.svg")
gnuplot_run=(gnuplot "$work/curve.gp")

bare_run=("$bare_writer" "$root/tests/golden/plot.png" "$work/bare.png")
synced_bare_run=("$bare_writer" --sync "$root/tests/golden/plot.png" "$work/synced.png")

# The peak resident size in KiB of one run of the command.
peak_of() {
    if ! /usr/bin/time -f %M -o "$work/peak" "$@" >/dev/null 2>"$work/errors"; then
        echo "vs-gnuplot.sh: '$*' failed:" >&2
        cat "$work/errors" >&2
        exit 1
    fi
    tail -n 1 "$work/peak"
}

# Both pictures must be PNGs of the same size for the comparison to be fair.
check_picture() {
    local size
    size=$(od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }')
    if [[ $(head -c 8 "$1" | od -An -tx1 | tr -d ' \n') != 89504e470d0a1a0a || $size != 701x501 ]]; then
        echo "vs-gnuplot.sh: $1 is not a 701x501 PNG ($size)" >&2
        exit 1
    fi
}

# An SVG of the right size: its root element names the view box.
check_svg() {
    if ! head -c 400 "$1" | grep -q 'viewBox="0 0 701 501"'; then
        echo "vs-gnuplot.sh: $1 is not a 701x501 SVG" >&2
        exit 1
    fi
}

peak_of "${png_run[@]}" >/dev/null
peak_of "${svg_run[@]}" >/dev/null
peak_of "${gnuplot_run[@]}" >/dev/null
check_picture "$work/plotgraph.png"
check_svg "$work/plotgraph.svg"
check_picture "$work/gnuplot.png"

# Wall times: one line a command, in the order given, its median in microseconds first.
python3 "$here/spawn-timer.py" "$runs" "${png_run[@]}" ::: "${svg_run[@]}" ::: \
    "${gnuplot_run[@]}" ::: "${bare_run[@]}" ::: "${synced_bare_run[@]}" >"$work/walls"
cmp -s "$work/bare.png" "$root/tests/golden/plot.png" || { echo "vs-gnuplot.sh: the bare writer did not copy the golden" >&2; exit 1; }
png_wall=$(sed -n 1p "$work/walls" | cut -d' ' -f1)
svg_wall=$(sed -n 2p "$work/walls" | cut -d' ' -f1)
gnuplot_wall=$(sed -n 3p "$work/walls" | cut -d' ' -f1)
bare_wall=$(sed -n 4p "$work/walls" | cut -d' ' -f1)
synced_bare_wall=$(sed -n 5p "$work/walls" | cut -d' ' -f1)

# Peak memory moves little from run to run; five of each, in turns.
: >"$work/png.peaks"
: >"$work/svg.peaks"
: >"$work/gnuplot.peaks"
for ((run = 0; run < 5; ++run)); do
    peak_of "${png_run[@]}" >>"$work/png.peaks"
    peak_of "${gnuplot_run[@]}" >>"$work/gnuplot.peaks"
    peak_of "${svg_run[@]}" >>"$work/svg.peaks"
done
peak() { median <"$work/$1.peaks"; }

ms() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1000 }'; }
gnuplot_peak=$(peak gnuplot)
printf 'gnuplot pngcairo:        median wall %s ms, median peak memory %d KiB (%d runs)\n' \
    "$(ms "$gnuplot_wall")" "$gnuplot_peak" "$runs"
printf 'bare writer (same libraries, writes the golden): median wall %s ms, %s ms with fsync\n' \
    "$(ms "$bare_wall")" "$(ms "$synced_bare_wall")"
for format in png svg; do
    wall_var=${format}_wall
    format_wall=${!wall_var} format_peak=$(peak $format)
    printf 'plotgraph --render .%s: median wall %s ms, median peak memory %d KiB (%d runs)\n' \
        "$format" "$(ms "$format_wall")" "$format_peak" "$runs"
    echo "  $format wall-clock ratio plotgraph/gnuplot: $(ratio "$format_wall" "$gnuplot_wall")"
    echo "  $format peak-memory ratio plotgraph/gnuplot: $(ratio "$format_peak" "$gnuplot_peak")"
done
echo "  png wall-clock ratio plotgraph/bare writer: $(ratio "$png_wall" "$bare_wall")" \
    "(+$(ms $((png_wall - bare_wall))) ms)"
echo "  png wall-clock ratio plotgraph/bare writer with fsync:" \
    "$(ratio "$png_wall" "$synced_bare_wall") (+$(ms $((png_wall - synced_bare_wall))) ms)"
