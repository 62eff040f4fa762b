#!/usr/bin/env bash
# Print to File against --render x.pdf, time and peak memory, measured side by side in one run:
# interleaved runs of plotgraph --render x.pdf, of a window that writes its Print to File page to a
# file (bench/PrintToPdf.cpp), and of the same window without printing. Printing's own cost is the
# printing window's less the bare window's: its wall time and the growth of its peak resident
# memory. Prints the medians and the ratios of printing's cost to --render x.pdf's whole run. The
# printing window is first checked to map no printing library (Qt Print Support, libcups).
#
# Usage: print-vs-render.sh PLOTGRAPH PRINT_TO_PDF [RUNS]   (RUNS: 15 unless given)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/script-helpers.sh"

(($# >= 2)) || { echo "usage: $0 PLOTGRAPH PRINT_TO_PDF [RUNS]" >&2; exit 2; }
program=$1 printer=$2 runs=${3:-15}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_RUNTIME_DIR=$work/runtime LC_ALL=C.UTF-8
mkdir -m 700 "$work/runtime"

# Runs the command given; appends its wall time in microseconds and its peak resident memory in
# KiB to the files named.
measure() {
    local times=$1 peaks=$2
    shift 2
    local start end
    start=$(now_us)
    /usr/bin/time -f '%M' -o "$work/peak" "$@" >/dev/null 2>&1
    end=$(now_us)
    echo $((end - start)) >>"$times"
    cat "$work/peak" >>"$peaks"
}

if ldd "$printer" | grep -E 'libQt6PrintSupport|libcups' >&2; then
    echo "$printer maps a printing library: Print to File needs none" >&2
    exit 1
fi

for ((run = 0; run < runs; run++)); do
    measure "$work/render.us" "$work/render.kib" "$program" --render "$work/render.pdf"
    measure "$work/print.us" "$work/print.kib" "$printer" "$work/printed.pdf"
    measure "$work/bare.us" "$work/bare.kib" "$printer"
done
[[ -s $work/printed.pdf && -s $work/render.pdf ]] || { echo "nothing was printed or rendered" >&2; exit 1; }

render_us=$(median <"$work/render.us")
render_kib=$(median <"$work/render.kib")
printing_us=$(($(median <"$work/print.us") - $(median <"$work/bare.us")))
printing_kib=$(($(median <"$work/print.kib") - $(median <"$work/bare.kib")))
echo "--render x.pdf: ${render_us} us, peak ${render_kib} KiB (whole run)"
echo "Print to File: ${printing_us} us, peak +${printing_kib} KiB (over the window alone)"
echo "printed PDF $(stat -c %s "$work/printed.pdf") bytes, rendered PDF $(stat -c %s "$work/render.pdf") bytes"
echo "ratio time $(ratio "$printing_us" "$render_us"), peak $(ratio "$printing_kib" "$render_kib")"
