#!/usr/bin/env bash
# The whole-process wall-clock time and peak memory of `plotgraph --render` to PNG and to SVG
# against gnuplot drawing the same picture: the curve's 1800 samples as points and both axes with
# a tick and a number at every integer, 701 x 501 pixels, PNG through gnuplot's pngcairo terminal.
# After a warm-up of each, the three run in turns; the medians and the ratios plotgraph/gnuplot
# are printed.
#
# Usage: bench/vs-gnuplot.sh [PLOTGRAPH [RUNS]]
#   PLOTGRAPH  the program, build/app/plotgraph under the repository's root unless given
#   RUNS       runs of each, at least 10 (21 unless given)
#
# Installs gnuplot-nox and time where missing. The wall time is taken around GNU time, which
# gives the peak memory; its own start adds the same small amount to both.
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
require_packages gnuplot-nox time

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

# One run of the command: its wall time in microseconds and its peak resident size in KiB.
measure() {
    local start end
    start=$(now_us)
    if ! /usr/bin/time -f %M -o "$work/peak" "$@" >/dev/null 2>"$work/errors"; then
        echo "vs-gnuplot.sh: '$*' failed:" >&2
        cat "$work/errors" >&2
        exit 1
    fi
    end=$(now_us)
    echo "$((end - start)) $(tail -n 1 "$work/peak")"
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

measure "${png_run[@]}" >/dev/null
measure "${svg_run[@]}" >/dev/null
measure "${gnuplot_run[@]}" >/dev/null
check_picture "$work/plotgraph.png"
check_svg "$work/plotgraph.svg"
check_picture "$work/gnuplot.png"

: >"$work/png.times"
: >"$work/svg.times"
: >"$work/gnuplot.times"
for ((run = 0; run < runs; ++run)); do
    measure "${png_run[@]}" >>"$work/png.times"
    measure "${gnuplot_run[@]}" >>"$work/gnuplot.times"
    measure "${svg_run[@]}" >>"$work/svg.times"
done

wall() { cut -d' ' -f1 "$work/$1.times" | median; }
peak() { cut -d' ' -f2 "$work/$1.times" | median; }
gnuplot_wall=$(wall gnuplot) gnuplot_peak=$(peak gnuplot)
printf 'gnuplot pngcairo:        median wall %.1f ms, median peak memory %d KiB (%d runs)\n' \
    "$(ratio "$gnuplot_wall" 1000)" "$gnuplot_peak" "$runs"
for format in png svg; do
    format_wall=$(wall $format) format_peak=$(peak $format)
    printf 'plotgraph --render .%s: median wall %.1f ms, median peak memory %d KiB (%d runs)\n' \
        "$format" "$(ratio "$format_wall" 1000)" "$format_peak" "$runs"
    echo "  $format wall-clock ratio plotgraph/gnuplot: $(ratio "$format_wall" "$gnuplot_wall")"
    echo "  $format peak-memory ratio plotgraph/gnuplot: $(ratio "$format_peak" "$gnuplot_peak")"
done
