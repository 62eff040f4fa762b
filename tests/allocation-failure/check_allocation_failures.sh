#!/usr/bin/env bash
# Runs plotgraph --render with one allocation made to fail: at the points in the table below, or
# at every allocation of a whole run in turn, a share of them at a time so that the shares can run
# side by side. Whatever fails, the program must end by itself:
# status 1 with one line "plotgraph: ..." on standard error, or status 0 with the same picture as
# a run without any failure; never a signal, never a hang, and never a file or temporary file left
# behind, nor an older picture touched, when it fails.
#
# Usage: check_allocation_failures.sh PLOTGRAPH FAILING_ALLOCATIONS_LIBRARY table
#        check_allocation_failures.sh PLOTGRAPH FAILING_ALLOCATIONS_LIBRARY FILE OLDER SHARE SHARES
#   table: the points in the table; otherwise the SHARE-th of SHARES equal shares of the
#   allocations of a run that writes FILE (plot.png, plot.svg or plot.pdf) over an older picture
#   (older) or where none was (new)
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../preload-helpers.sh"

readArguments FAILING_ALLOCATIONS_LIBRARY "table | FILE OLDER SHARE SHARES" "$@"
outOfMemory="plotgraph: error 7: Out of memory"
makeWorkFolder

# How many allocations the filters given as NAME=VALUE let count in a run for the file, none made
# to fail.
allocationsCounted() {
    local file=$1
    shift
    rm -rf "$work/count" && mkdir "$work/count"
    env "$@" PLOTGRAPH_FAIL_ALLOCATION=0 PLOTGRAPH_ALLOCATION_REPORT="$work/report" \
        LD_PRELOAD="$library" "$program" --render "$work/count/$file" >/dev/null 2>&1
    cut -d' ' -f1 "$work/report"
}

for file in plot.png plot.svg plot.pdf; do
    "$program" --render "$work/$file" || { echo "plotgraph --render $file fails alone" >&2; exit 1; }
done

# One run with the allocation chosen by the NAME=VALUE settings made to fail. EXPECT is what must
# come of it: "out-of-memory" for exactly that error, "ends-cleanly" for either way out.
check() {
    local name=$1 file=$2 older=$3 expect=$4
    shift 4
    local folder=$work/run
    rm -rf "$folder" && mkdir "$folder"
    if [[ $older == older ]]; then
        printf 'an older picture' >"$folder/$file"
    fi
    local before
    before=$(find "$folder" -mindepth 1 -printf '%f inode %i, %s bytes, mode %m\n')
    local status=0
    rm -f "$work/report"
    # Only the program is given the library, not timeout.
    timeout 20 env "$@" PLOTGRAPH_ALLOCATION_REPORT="$work/report" LD_PRELOAD="$library" \
        "$program" --render "$folder/$file" >"$work/out" 2>"$work/errors" || status=$?
    local errors
    errors=$(cat "$work/errors")
    local entries
    entries=$(cd "$folder" && ls -A)
    if ((status == 124)); then
        fault "$name: still running after 20 seconds"
    elif ((status > 128)); then
        fault "$name: ended by signal $((status - 128))"
    elif [[ $(cut -d' ' -f2 "$work/report" 2>/dev/null) != failed ]]; then
        fault "$name: no allocation was made to fail"
    elif [[ -s $work/out ]]; then
        fault "$name: wrote on standard output: $(head -c 200 "$work/out")"
    elif ((status == 0)); then
        [[ $expect == ends-cleanly ]] || fault "$name: succeeded although the allocation failed"
        [[ -z $errors ]] || fault "$name: succeeded but said: $errors"
        [[ $entries == "$file" ]] || fault "$name: left $(echo $entries)"
        cmp -s "$folder/$file" "$work/$file" || fault "$name: succeeded with another picture"
    elif ((status == 1)); then
        if [[ $expect == out-of-memory ]]; then
            [[ $errors == "$outOfMemory" ]] || fault "$name: said '$errors'"
        elif [[ $errors != plotgraph:* || $errors == *$'\n'* ]]; then
            fault "$name: said '$errors'"
        fi
        local after
        after=$(find "$folder" -mindepth 1 -printf '%f inode %i, %s bytes, mode %m\n')
        [[ $after == "$before" ]] || fault "$name: left '$after' where was '$before'"
        if [[ $older == older && $(cat "$folder/$file" 2>/dev/null) != "an older picture" ]]; then
            fault "$name: the older picture was written over"
        fi
    else
        fault "$name: exit status $status, saying '$errors'"
    fi
}

# The points where a picture needs memory of its own. The allocations asked for in C, whether by
# the program itself or by FreeType, libpng and zlib, come in this order: the reserve the program
# keeps for failures, the glyphs at the first label, and for a PNG then the encoder's. The canvas
# (one byte a pixel for a PNG) and the SVG document come from operator new, whose first large
# block is the C++ runtime's own pool for exceptions.
checkTable() {
    # The program's own code is in the executable, its core library and its picture modules.
    local fromC="$program:libplotgraph-core:plotgraph-glyphs:plotgraph-png:libfreetype:libpng:libz"
    local pixelBytes=$((701 * 501))
    local untilGlyphs untilPng svgBuffers
    untilGlyphs=$(allocationsCounted plot.svg PLOTGRAPH_FAIL_FROM="$fromC")
    untilPng=$(allocationsCounted plot.png PLOTGRAPH_FAIL_FROM="$fromC")
    svgBuffers=$(allocationsCounted plot.svg PLOTGRAPH_FAIL_FROM=libstdc++ PLOTGRAPH_FAIL_AT_LEAST=16384)
    local table=(
        "MemoryReserve plot.png new out-of-memory PLOTGRAPH_FAIL_FROM=$fromC"
        "CanvasPixels plot.png older out-of-memory PLOTGRAPH_FAIL_AT_LEAST=$pixelBytes"
        "GlyphsFirst plot.svg new out-of-memory PLOTGRAPH_FAIL_FROM=$fromC PLOTGRAPH_FAIL_ALLOCATION=2"
        "GlyphsLast plot.png older out-of-memory PLOTGRAPH_FAIL_FROM=$fromC PLOTGRAPH_FAIL_ALLOCATION=$untilGlyphs"
        "PngEncoderFirst plot.png new out-of-memory PLOTGRAPH_FAIL_FROM=$fromC PLOTGRAPH_FAIL_ALLOCATION=$((untilGlyphs + 1))"
        "PngEncoderLast plot.png older out-of-memory PLOTGRAPH_FAIL_FROM=$fromC PLOTGRAPH_FAIL_ALLOCATION=$untilPng"
        "SvgFirstLargeBuffer plot.svg older out-of-memory PLOTGRAPH_FAIL_FROM=libstdc++ PLOTGRAPH_FAIL_AT_LEAST=16384 PLOTGRAPH_FAIL_ALLOCATION=2"
        "SvgDocument plot.svg new out-of-memory PLOTGRAPH_FAIL_FROM=libstdc++ PLOTGRAPH_FAIL_AT_LEAST=16384 PLOTGRAPH_FAIL_ALLOCATION=$svgBuffers"
    )
    for row in "${table[@]}"; do
        # shellcheck disable=SC2086 # a row is words
        check $row
    done
}

# Every allocation of a whole run in turn, one share of them: SHARE of SHARES.
checkShare() {
    local file=$1 older=$2 share=$3 shares=$4
    local total
    total=$(allocationsCounted "$file")
    local first=$(((share - 1) * total / shares + 1)) last=$((share * total / shares))
    for ((allocation = first; allocation <= last; ++allocation)); do
        check "$file-allocation-$allocation" "$file" "$older" ends-cleanly \
            PLOTGRAPH_FAIL_ALLOCATION=$allocation
    done
    echo "$file: allocations $first to $last of $total, each made to fail in turn"
}

if [[ ${part[*]} == table ]]; then
    checkTable
elif ((${#part[@]} == 4)); then
    checkShare "${part[@]}"
else
    echo "usage: $0 PLOTGRAPH FAILING_ALLOCATIONS_LIBRARY table | FILE OLDER SHARE SHARES" >&2
    exit 2
fi

finish "every failed allocation ended the program cleanly"
