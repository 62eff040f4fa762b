#!/usr/bin/env bash
# Runs plotgraph --render (PNG and SVG) under address-space limits from where the program cannot
# even start to where it has room to spare, in steps of 64 KiB. Whoever runs out of memory, the
# program or a library (FreeType among them), a run ends with the picture or with
# "plotgraph: error 7: Out of memory": never a signal, never a line that blames the font, and no
# file left. Where the dynamic loader itself cannot map a library, the run never reached the
# program and only counts as such; where it cannot map a module of the program's on its first use,
# the run ends with the module's one line (the module named, the loader's reason) and no file.
#
# Usage: check_memory_limits.sh PLOTGRAPH
set -uo pipefail

if (($# != 1)); then
    echo "usage: $0 PLOTGRAPH" >&2
    exit 2
fi
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
faults=0
fault() {
    echo "FAIL $*" >&2
    faults=$((faults + 1))
}

declare -A outcomes=()
for format in png svg; do
    "$program" --render "$work/expected.$format" || { echo "FAIL --render .$format alone" >&2; exit 1; }
    for kilobytes in $(seq 4096 64 24576); do
        mkdir "$work/run"
        status=0
        errors=$( (ulimit -v "$kilobytes" && exec timeout 20 "$program" --render "$work/run/plot.$format") 2>&1) ||
            status=$?
        name=".$format in $kilobytes KiB"
        if ((status == 0)); then
            cmp -s "$work/run/plot.$format" "$work/expected.$format" || fault "$name: another picture"
            [[ -z $errors ]] || fault "$name: drew but said '$errors'"
            outcomes[drawn]=$((${outcomes[drawn]:-0} + 1))
        elif ((status == 1)) && [[ $errors == "plotgraph: error 7: Out of memory" ]]; then
            [[ -z $(ls -A "$work/run") ]] || fault "$name: left $(ls -A "$work/run")"
            outcomes[outOfMemory]=$((${outcomes[outOfMemory]:-0} + 1))
        elif ((status == 1)) && [[ $errors == "plotgraph: error "*": the module "*"/plotgraph-"*".so cannot be loaded: "*"failed to map segment from shared object." && $errors != *$'\n'* ]]; then
            [[ -z $(ls -A "$work/run") ]] || fault "$name: left $(ls -A "$work/run")"
            outcomes[moduleNotMapped]=$((${outcomes[moduleNotMapped]:-0} + 1))
        elif ((status == 127)) && [[ $errors != "plotgraph: "* && $errors != *"label font"* ]]; then
            # The dynamic loader's own failure ("error while loading shared libraries", "cannot
            # allocate TLS data structures"), before the program's first instruction.
            outcomes[notStarted]=$((${outcomes[notStarted]:-0} + 1))
        else
            fault "$name: status $status, saying '$errors'"
        fi
        rm -rf "$work/run"
    done
done
if ((faults != 0)); then
    echo "$faults runs went wrong" >&2
    exit 1
fi
if ((${outcomes[outOfMemory]:-0} == 0 || ${outcomes[drawn]:-0} == 0)); then
    echo "FAIL no limit was between too little and enough: drawn ${outcomes[drawn]:-0}," \
        "out of memory ${outcomes[outOfMemory]:-0}" >&2
    exit 1
fi
echo "drawn ${outcomes[drawn]:-0}, out of memory ${outcomes[outOfMemory]:-0}," \
    "a module not mapped ${outcomes[moduleNotMapped]:-0}," \
    "not started by the loader ${outcomes[notStarted]:-0}"
