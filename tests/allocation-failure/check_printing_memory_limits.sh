#!/usr/bin/env bash
# Prints the picture to a PDF file at 600 dpi under address-space limits from what the window needs
# once drawn to past the peak of a whole print, in 48 steps. Wherever memory runs out, in the
# program or in Qt's painting and PDF writing, a run ends with the page written or with the
# message box "error 7: Out of memory" and no file, and the window then goes on: never a signal.
# Where memory ran out for the box too, the line on standard error alone says it.
# A run whose window could not even start under its limit only counts as such.
#
# Usage: check_printing_memory_limits.sh PRINTING_DRIVER
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../preload-helpers.sh"

(($# == 1)) || { echo "usage: $0 PRINTING_DRIVER" >&2; exit 2; }
driver=$1
makeWorkFolder
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime TMPDIR=$work/tmp
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$TMPDIR"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
unset LANGUAGE

# The first number on the line of the driver's output that starts with the word.
kilobytes_on() { sed -n "s/^$1 .* \([0-9][0-9]*\) kB$/\1/p" <<<"$2"; }

mkdir "$work/run"
output=$("$driver" "$work/run/printed.pdf" 600 2>/dev/null) || { echo "FAIL the driver alone" >&2; exit 1; }
[[ $output == *$'\nprinted\n'* ]] || { echo "FAIL the driver alone did not print: $output" >&2; exit 1; }
low=$(kilobytes_on ready "$output")
high=$(($(kilobytes_on "went on" "$output") + 16384))
rm -rf "$work/run"

declare -A outcomes=()
steps=48
for ((step = 0; step <= steps; step++)); do
    kilobytes=$((low + (high - low) * step / steps))
    mkdir "$work/run"
    status=0
    output=$( (ulimit -v "$kilobytes" && exec timeout 60 "$driver" "$work/run/printed.pdf" 600) \
        2>"$work/errors") || status=$?
    name="in $kilobytes KiB"
    if [[ $output != ready* ]]; then
        # Qt, its platform or its fonts could not start under this limit: nothing was printed.
        ((status != 0)) || fault "$name: exited 0 without a window"
        [[ -z $(ls -A "$work/run") ]] || fault "$name: left $(ls -A "$work/run") before printing"
        outcomes[notStarted]=$((${outcomes[notStarted]:-0} + 1))
    elif ((status != 0)); then
        fault "$name: status $status after the window was drawn, saying '${output//$'\n'/ | }'" \
            "and '$(grep -v 'propagateSizeHints\|^QPainter\|^QWidget::paintEngine' "$work/errors" | tail -n 3)'"
    elif [[ $output == *$'\nprinted\n'* ]]; then
        [[ -s $work/run/printed.pdf ]] || fault "$name: printed, but no file"
        outcomes[printed]=$((${outcomes[printed]:-0} + 1))
    elif [[ $output == *$'\nbox: The picture could not be printed. error 7: Out of memory\n'* ||
        ($output == *$'\nbox: \n'* && $(<"$work/errors") == *"printing_driver: error 7: Out of memory"*) ]]; then
        [[ -z $(ls -A "$work/run") ]] || fault "$name: left $(ls -A "$work/run")"
        outcomes[outOfMemory]=$((${outcomes[outOfMemory]:-0} + 1))
    else
        fault "$name: '${output//$'\n'/ | }'"
    fi
    [[ $output != ready* || $output == *$'\nwent on '* ]] || fault "$name: the window did not go on"
    rm -rf "$work/run"
done
((${outcomes[outOfMemory]:-0} != 0 && ${outcomes[printed]:-0} != 0)) ||
    fault "no limit was between too little and enough: printed ${outcomes[printed]:-0}," \
        "out of memory ${outcomes[outOfMemory]:-0}"
finish "printed ${outcomes[printed]:-0}, out of memory ${outcomes[outOfMemory]:-0}, \
not started ${outcomes[notStarted]:-0} (limits $low to $high KiB)"
