#!/usr/bin/env bash
# What a process maps: --render FILE.png, held half-way through writing its file by the library of
# tests/signals, maps neither libsndfile nor libpulse; --render FILE.wav, held the same way, maps
# libsndfile, loaded for it. A fresh window maps neither the WAV module nor Qt Print Support, and
# comes to map libpulse once painted, as it opens the sound module ahead of the first sound
# (libpulse brings libsndfile with it).
#
# Usage: loaded_libraries_end_to_end.sh PLOTGRAPH PAUSED_WRITE_LIBRARY
#
# Needs: Xvfb (xvfb) and xdotool.

source "$(dirname "${BASH_SOURCE[0]}")/e2e-helpers.sh"
begin_run libraries 1 -- "$@"
library=$2
clean_up_on_exit program_pid xvfb_pid
need_tools Xvfb xdotool timeout
make_private_home

# The libraries of the process's maps that match the pattern, one a line.
mapped() { grep -oE "[^/ ]*($2)[^/ ]*\$" "/proc/$1/maps" | sort -u; }

# Holds --render FILE while it writes, and checks what it maps against the pattern: WANTED
# "none" or "some".
check_render() {
    local file=$1 wanted=$2
    step="--render $file"
    rm -f "$private_dir/ready"
    env PLOTGRAPH_PAUSE_AT=write PLOTGRAPH_PAUSE_READY="$private_dir/ready" LD_PRELOAD="$library" \
        "$program" --render "$private_dir/$file" >>"$program_log" 2>&1 &
    program_pid=$!
    start_clock 20
    until [[ -e $private_dir/ready ]]; do
        in_time && kill -0 "$program_pid" 2>/dev/null || fail "never reached the pause"
        sleep 0.05
    done
    local found
    found=$(mapped "$program_pid" "libsndfile|libpulse")
    stop_process "$program_pid"
    program_pid=""
    if [[ $wanted == none ]]; then
        [[ -z $found ]] || fail "--render $file maps $found"
    else
        grep -q libsndfile <<<"$found" || fail "--render $file does not map libsndfile: '$found'"
    fi
    say "--render $file maps: ${found:-neither libsndfile nor libpulse}"
}

check_render plot.png none
check_render plot.wav some

step="start Xvfb"
start_xvfb_with_retries 60
step="start the window"
unset WAYLAND_DISPLAY
QT_QPA_PLATFORM=xcb "$program" >>"$program_log" 2>&1 &
program_pid=$!
find_form1 "visible window" --onlyvisible
start_clock 20
until grep -q libpulse <<<"$(mapped "$program_pid" libpulse)"; do
    in_time || fail "the window did not open the sound module within 20 s of showing"
    sleep 0.05
done
found=$(mapped "$program_pid" "plotgraph-wave|libQt6PrintSupport")
[[ -z $found ]] || fail "a fresh window maps $found"
pass "a fresh window maps neither the WAV module nor Qt Print Support, and opens the sound module once shown"
