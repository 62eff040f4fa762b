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

source "$(dirname "${BASH_SOURCE[0]}")/e2e-helpers.sh"
begin_run descriptors -- "$@"
clean_up_on_exit program_pid openbox_pid xvfb_pid
report_more() { report_process openbox "$openbox_pid" "$openbox_log"; }

need_tools Xvfb openbox xdotool timeout
python=$(python_with Xlib) || skip "no python3 on PATH can import Xlib (install python3-xlib)"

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
    for descriptor in $closed; do
        target=$(readlink "/proc/$program_pid/fd/$descriptor") || target="(closed)"
        [[ $target == /dev/null ]] || fail "descriptor $descriptor is $target"
    done

    step="draw, then ask for the sound with $closed closed"
    press_in "$window" Return
    wait_for_red_picture "$window" "$run-drawn.png" Return
    # A click into the drawing area gives it the focus, where H plays.
    xdotool mousemove --window "$window" 300 250 click 1 || fail "xdotool could not click"
    press_in "$window" h
    wait_for_window plotgraph
    say "with $closed closed: the window said there is no sound"

    step="close with $closed closed"
    # The message box goes with Return, then the window with Alt+F4.
    press_in "$found_window" Return
    wait_for_window_gone plotgraph Return
    press_in "$window" alt+F4
    wait_for_exit Alt+F4
    [[ $exit_status -eq 0 ]] || fail "plotgraph exited with status $exit_status"
done
grep -v "^plotgraph: Cannot play the sound: " "$program_log" && fail "plotgraph wrote more"
pass
