#!/usr/bin/env bash
# What a process maps, each --render FILE held half-way through writing its file (all drawn and
# encoded by then) by the library of tests/signals: each ending maps what it uses and nothing that
# only another ending uses. A PNG maps libpng and FreeType (the labels' glyphs); an SVG or a PDF
# FreeType, without the PNG module (libpng is there only as FreeType's own need); a CSV none of
# FreeType, libpng, zlib or the picture modules; a WAV libsndfile and none of the picture's
# libraries; none maps libpulse, and only the WAV libsndfile. A fresh window maps neither the WAV module nor Qt Print Support, and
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

# Holds --render FILE while it writes, and checks that it maps each library named in WANTED (words
# of a pattern) and none that matches UNWANTED.
check_render() {
    local file=$1 wanted=$2 unwanted=$3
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
    local all found name
    all=$(mapped "$program_pid" "lib[a-z0-9_+-]*\\.so|plotgraph-[a-z]*\\.so")
    stop_process "$program_pid"
    program_pid=""
    for name in $wanted; do
        grep -qE "^$name" <<<"$all" || fail "--render $file does not map $name: $(tr '\n' ' ' <<<"$all")"
    done
    found=$(grep -E "$unwanted" <<<"$all" || true)
    [[ -z $found ]] || fail "--render $file maps $(tr '\n' ' ' <<<"$found")"
    say "--render $file maps ${wanted:-none of them} and nothing of: $unwanted"
}

picture_libraries='libpng|libz\.|libfreetype|plotgraph-glyphs|plotgraph-png'
sound_libraries='libsndfile|libpulse'
#            file       wanted                                    unwanted
check_render plot.png  "libpng16 libfreetype libz plotgraph-png"  "$sound_libraries"
check_render plot.svg  "libfreetype plotgraph-glyphs"             "plotgraph-png|$sound_libraries"
check_render plot.pdf  "libfreetype plotgraph-glyphs"             "plotgraph-png|$sound_libraries"
check_render plot.csv  ""                                         "$picture_libraries|$sound_libraries"
check_render plot.wav  "libsndfile plotgraph-wave"                "$picture_libraries|libpulse"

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
