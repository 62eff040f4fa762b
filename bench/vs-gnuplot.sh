#!/usr/bin/env bash
# The whole-process wall-clock time and peak memory of `plotgraph --render` to PNG, to SVG and to
# PDF against gnuplot drawing the same picture: the curve's 1800 samples as points and both axes
# with a tick and a number at every integer, 701 x 501 pixels, PNG through gnuplot's pngcairo
# terminal, and the PDF, a page of 701 x 501 pixels at 96 an inch, against its pdfcairo terminal;
# and PNG, PDF and CSV against their floor, plotgraph_render_floor beside the program's build
# (bench/RenderFloor.cpp; for CSV plotgraph_render_floor_text, the same without the pictures and
# their libraries): a process that loads the same libraries and only draws and encodes
# the same file plainly with them (FreeType, libpng, zlib), synced and renamed, which is the work
# --render cannot leave out; the two are checked to load the same libraries (the dynamic loader's
# own list of what it maps, LD_DEBUG=files), and what each format of --render maps is listed.
# After a warm-up of each, the ten run in turns; the medians and the ratios are printed.
#
# Usage: bench/vs-gnuplot.sh [PLOTGRAPH [RUNS]]
#   PLOTGRAPH  the program, build/app/plotgraph under the repository's root unless given
#   RUNS       runs of each, at least 10 (21 unless given)
#
# Installs gnuplot-nox and time where missing. The wall time is taken by spawn-timer.py, one
# posix_spawn and one wait4 a run with no shell between; GNU time, in runs of its own, gives only
# the peak memory.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/script-helpers.sh"

take_program_and_runs vs-gnuplot.sh "$root/build/app/plotgraph" 21 10 "$@"
floor=$(dirname "$program")/../bench/plotgraph_render_floor
text_floor=$(dirname "$program")/../bench/plotgraph_render_floor_text
for file in "$floor" "$text_floor"; do
    [[ -x $file ]] || { echo "vs-gnuplot.sh: no $file; build the benchmarks first" >&2; exit 2; }
done
require_packages gnuplot-nox time python3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The same plot for gnuplot on the terminal and into the file given.
write_script() {
    cat <<GNUPLOT
set terminal $1
set output '$2'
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
}
write_script 'pngcairo size 701,501' "$work/gnuplot.png" >"$work/curve.gp"
# 701 and 501 pixels at 96 an inch.
write_script 'pdfcairo size 7.3020833in,5.21875in' "$work/gnuplot.pdf" >"$work/curve-pdf.gp"

png_run=("$program" --render "$work/plotgraph.png")
svg_run=("$program" --render "$work/plotgraph.svg")
pdf_run=("$program" --render "$work/plotgraph.pdf")
gnuplot_run=(gnuplot "$work/curve.gp")
gnuplot_pdf_run=(gnuplot "$work/curve-pdf.gp")

csv_run=("$program" --render "$work/plotgraph.csv")
floor_png_run=("$floor" "$work/floor.png")
floor_pdf_run=("$floor" "$work/floor.pdf")
floor_csv_run=("$text_floor" "$work/floor.csv")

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

# A PDF whose page is 701 x 501 pixels at 96 an inch, 525.75 x 375.75 points; cairo rounds the
# size down to whole points.
check_pdf() {
    if [[ $(head -c 5 "$1") != %PDF- ]] ||
        ! grep -aqE '/MediaBox \[ ?0 0 525(\.75)? 375(\.75)? ?\]' "$1"; then
        echo "vs-gnuplot.sh: $1 is not a PDF of one 525.75 x 375.75 pt page" >&2
        exit 1
    fi
}

# The shared objects the dynamic loader maps for the command, those opened later included, by
# name, one a line.
mapped_objects() {
    LD_DEBUG=files "$@" 2>&1 >/dev/null |
        sed -n 's/.*file=\([^ ]*\) \[0\];  generating link map.*/\1/p' | sort -u
}

# The floor is only a floor when it maps what --render maps, no more and no less, the program's
# own core and modules aside: a library more on either side would make the ratio say more or less
# than --render's own work.
own_objects='(^|/)(libplotgraph-core|plotgraph-[a-z]+)\.so'
mapped_objects "${png_run[@]}" | grep -vE "$own_objects" >"$work/render.objects"
mapped_objects "${floor_png_run[@]}" | grep -vE "$own_objects" >"$work/floor.objects"
mapped_objects "${csv_run[@]}" | grep -vE "$own_objects" >"$work/render-csv.objects"
mapped_objects "${floor_csv_run[@]}" | grep -vE "$own_objects" >"$work/floor-csv.objects"
for format in "" -csv; do
    if ! cmp -s "$work/render$format.objects" "$work/floor$format.objects"; then
        echo "vs-gnuplot.sh: the floor does not map what plotgraph --render x${format:-.png} maps" \
            "(< only --render, > only the floor):" >&2
        diff "$work/render$format.objects" "$work/floor$format.objects" | grep '^[<>]' >&2
        exit 1
    fi
done
# What each format maps of the libraries that draw and encode, and of the program's modules.
for format in png svg pdf csv; do
    run_var=${format}_run[@]
    found=$(mapped_objects "${!run_var}" |
        { grep -oE '(libpng|libz|libfreetype|libsndfile|plotgraph-(glyphs|png))[^/]*$' || true; } |
        tr '\n' ' ')
    echo "--render .$format maps: ${found:-none of libpng, zlib, FreeType, libsndfile or the picture modules}"
done

peak_of "${png_run[@]}" >/dev/null
peak_of "${svg_run[@]}" >/dev/null
peak_of "${pdf_run[@]}" >/dev/null
peak_of "${gnuplot_run[@]}" >/dev/null
peak_of "${gnuplot_pdf_run[@]}" >/dev/null
check_picture "$work/plotgraph.png"
check_svg "$work/plotgraph.svg"
check_pdf "$work/plotgraph.pdf"
check_picture "$work/gnuplot.png"
check_pdf "$work/gnuplot.pdf"

# Wall times: one line a command, in the order given, its median in microseconds first.
python3 "$here/spawn-timer.py" "$runs" "${png_run[@]}" ::: "${svg_run[@]}" ::: \
    "${gnuplot_run[@]}" ::: "${floor_png_run[@]}" ::: "${floor_pdf_run[@]}" ::: \
    "${pdf_run[@]}" ::: "${gnuplot_pdf_run[@]}" ::: "${csv_run[@]}" ::: \
    "${floor_csv_run[@]}" >"$work/walls"
check_picture "$work/floor.png"
check_pdf "$work/floor.pdf"
wall() { sed -n "$1p" "$work/walls" | cut -d' ' -f1; }
png_wall=$(wall 1) svg_wall=$(wall 2) gnuplot_wall=$(wall 3) floor_png_wall=$(wall 4)
floor_pdf_wall=$(wall 5) pdf_wall=$(wall 6) gnuplot_pdf_wall=$(wall 7) csv_wall=$(wall 8)
floor_csv_wall=$(wall 9)

# Peak memory moves little from run to run; five of each, in turns.
for name in png svg pdf gnuplot gnuplot_pdf; do
    : >"$work/$name.peaks"
done
for ((run = 0; run < 5; ++run)); do
    peak_of "${png_run[@]}" >>"$work/png.peaks"
    peak_of "${gnuplot_run[@]}" >>"$work/gnuplot.peaks"
    peak_of "${svg_run[@]}" >>"$work/svg.peaks"
    peak_of "${gnuplot_pdf_run[@]}" >>"$work/gnuplot_pdf.peaks"
    peak_of "${pdf_run[@]}" >>"$work/pdf.peaks"
done
peak() { median <"$work/$1.peaks"; }

ms() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1000 }'; }
printf 'gnuplot pngcairo:        median wall %s ms, median peak memory %d KiB (%d runs)\n' \
    "$(ms "$gnuplot_wall")" "$(peak gnuplot)" "$runs"
printf 'gnuplot pdfcairo:        median wall %s ms, median peak memory %d KiB (%d runs)\n' \
    "$(ms "$gnuplot_pdf_wall")" "$(peak gnuplot_pdf)" "$runs"
printf 'floor (the same %d libraries for .png and .pdf, %d for .csv, draws and encodes plainly, fsync and rename): median wall %s ms for .png, %s ms for .pdf, %s ms for .csv\n' \
    "$(wc -l <"$work/render.objects")" "$(wc -l <"$work/render-csv.objects")" \
    "$(ms "$floor_png_wall")" "$(ms "$floor_pdf_wall")" \
    "$(ms "$floor_csv_wall")"
for format in png svg pdf; do
    # The PDF against gnuplot's PDF, the pictures of pixels against its PNG.
    peer=gnuplot
    [[ $format == pdf ]] && peer=gnuplot_pdf
    wall_var=${format}_wall peer_wall_var=${peer}_wall
    format_wall=${!wall_var} format_peak=$(peak $format)
    peer_wall=${!peer_wall_var} peer_peak=$(peak $peer)
    printf 'plotgraph --render .%s: median wall %s ms, median peak memory %d KiB (%d runs)\n' \
        "$format" "$(ms "$format_wall")" "$format_peak" "$runs"
    echo "  $format wall-clock ratio plotgraph/gnuplot: $(ratio "$format_wall" "$peer_wall")"
    goal=""
    [[ $format == png ]] && goal=" (goal ≤ 0.25)"
    echo "  $format peak-memory ratio plotgraph/gnuplot: $(ratio "$format_peak" "$peer_peak")$goal"
done
for format in png pdf csv; do
    wall_var=${format}_wall floor_var=floor_${format}_wall
    echo "  $format wall-clock ratio plotgraph/floor: $(ratio "${!wall_var}" "${!floor_var}")" \
        "(+$(ms $((${!wall_var} - ${!floor_var}))) ms)"
done
