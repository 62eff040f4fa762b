#!/usr/bin/env bash
# Runs plotgraph once under valgrind's memcheck. Fails on an invalid read or write, a use of an
# uninitialised value, or memory definitely lost, and when the run does not do its whole work.
#
# Usage: run_under_memcheck.sh VALGRIND PLOTGRAPH MODE
#   MODE is "calls" for --calls, or a file name ending in .png, .svg or .pdf for --render.
set -euo pipefail

if (($# != 3)); then
    echo "usage: $0 VALGRIND PLOTGRAPH MODE" >&2
    exit 2
fi
valgrind=$1 program=$2 mode=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No display, as in CI; Qt gets a private runtime folder and says nothing about it.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

memcheck=(
    "$valgrind" --tool=memcheck --error-exitcode=99 --track-origins=yes --num-callers=40
    --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite
    --suppressions="$here/qt.supp"
)

status=0
if [[ $mode == calls ]]; then
    "${memcheck[@]}" "$program" --calls >"$work/calls.txt" || status=$?
else
    "${memcheck[@]}" "$program" --render "$work/$mode" || status=$?
fi
if ((status == 99)); then
    echo "memcheck found errors in plotgraph ${mode}; see above" >&2
    exit 1
elif ((status != 0)); then
    echo "plotgraph ${mode} exited with status $status under memcheck" >&2
    exit 1
fi

# The run under memcheck must have done what a plain run does.
case $mode in
calls)
    "$program" --calls | cmp - "$work/calls.txt" ||
        { echo "the call listing differs from a run without memcheck" >&2; exit 1; }
    ;;
*.png)
    [[ $(head -c 8 "$work/$mode" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] ||
        { echo "$mode is not a PNG file" >&2; exit 1; }
    ;;
*.svg)
    grep -q '</svg>' "$work/$mode" || { echo "$mode is not a whole SVG file" >&2; exit 1; }
    ;;
*.pdf)
    [[ $(head -c 5 "$work/$mode") == %PDF- && $(tail -c 6 "$work/$mode") == %%EOF ]] ||
        { echo "$mode is not a whole PDF file" >&2; exit 1; }
    ;;
esac
echo "memcheck: plotgraph ${mode} is clean"
