#!/usr/bin/env bash
# The window started with standard error closed, and with standard input and output closed: each
# missing descriptor holds /dev/null, so no connection becomes one of them. Return draws, a click
# into the drawing area and H ask for the sound where no sound server is, the window says so in
# its box (with standard error closed, the line once went into the X connection and the window
# hung), and the window closes with status 0.
#
# Usage: closed_descriptors_end_to_end.sh PLOTGRAPH
#
# Needs: Xvfb (xvfb), openbox, xdotool and a python3 with Xlib (python3-xlib).

set -u -o pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/e2e-helpers.sh"
take_program_argument "$@"

xvfb_log=$work/descriptors-xvfb.log
openbox_log=$work/descriptors-openbox.log
program_log=$work/descriptors-plotgraph.log
display_file=$work/descriptors-xvfb.display

step="setup"
clean_up_on_exit program_pid openbox_pid xvfb_pid
report_more() { report_process openbox "$openbox_pid" "$openbox_log"; }

for tool in Xvfb openbox xdotool timeout; do
    command -v "$tool" >/dev/null || skip "'$tool' is not installed"
done
python=$(python_with Xlib) || skip "no python3 on PATH can import Xlib (install python3-xlib)"
[[ -x $program ]] || fail "'$program' is not an executable"
rm -f "$xvfb_log" "$openbox_log" "$program_log"

make_private_home
unset WAYLAND_DISPLAY XDG_CURRENT_DESKTOP DESKTOP_SESSION QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE
# No sound server, and no client may start one.
echo "autospawn = no" >"$private_dir/client.conf"
export PULSE_SERVER=unix:$private_dir/none PULSE_CLIENTCONFIG=$private_dir/client.conf

step="start Xvfb"
start_xvfb_with_retries 80
step="start openbox"
start_openbox "$python" "$openbox_log" 80

for closed in "2" "0 1"; do
    step="start plotgraph with $closed closed"
    case $closed in
    2) (exec env QT_QPA_PLATFORM=xcb "$program" 2>&-) & ;;
    "0 1") (exec env QT_QPA_PLATFORM=xcb "$program" <&- >&- 2>>"$program_log") & ;;
    esac
    program_pid=$!
    find_form1 "visible window" --onlyvisible
    wait_until_active "$window"
    for descriptor in $closed; do
        target=$(readlink "/proc/$program_pid/fd/$descriptor") || target="(closed)"
        [[ $target == /dev/null ]] || fail "descriptor $descriptor is $target"
    done

    step="draw, then ask for the sound with $closed closed"
    xdotool key --clearmodifiers Return
    # A click into the drawing area gives it the focus, where H plays.
    xdotool mousemove --window "$window" 300 250 click 1
    start_clock 10
    until [[ $(xdotool getwindowfocus 2>/dev/null) == "$window" ]]; do
        in_time || fail "Form1 lost the focus"
        sleep 0.1
    done
    xdotool key --clearmodifiers h
    wait_for_window plotgraph
    say "with $closed closed: the window said there is no sound"

    step="close with $closed closed"
    "$python" "$here/send_wm_delete.py" "$window" || fail "could not ask the window to close"
    wait_for_exit WM_DELETE_WINDOW
    [[ $exit_status -eq 0 ]] || fail "plotgraph exited with status $exit_status"
done
grep -v "^plotgraph: Cannot play the sound: " "$program_log" && fail "plotgraph wrote more"
say "PASSED"
