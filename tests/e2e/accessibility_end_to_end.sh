#!/usr/bin/env bash
# Runs plotgraph in a private Xvfb and session bus with the accessibility bus up, and checks what
# a screen reader finds through AT-SPI: the window Form1, the button "График" with its press action
# and the drawing area "Graph", whose description tells what the picture shows once the button
# was pressed through AT-SPI; then that Tab focuses the area and each key of the trace is told
# with the sample's readout, as --calls writes the sample. Then closes the window with openbox's
# Alt+F4.
#
# Usage: accessibility_end_to_end.sh PLOTGRAPH
#
# Logs go to the current folder. Exits 77 (skipped) when a tool is missing.
#
# Needs: Xvfb (xvfb), openbox, xdotool, dbus-daemon and dbus-send (dbus), the accessibility bus
# (at-spi2-core) and a python3 with the pyatspi and Xlib modules (python3-pyatspi, python3-xlib).

source "$(dirname "${BASH_SOURCE[0]}")/e2e-helpers.sh"
begin_run a11y -- "$@"
client_log=$run-client.log
# The bus launcher was started by the session bus, not by this script; it ends the accessibility
# bus and its registry with itself.
clean_up_on_exit program_pid launcher_pid bus_pid openbox_pid xvfb_pid

report_more() {
    report_process openbox "$openbox_pid" "$openbox_log"
    report_process "the session bus" "$bus_pid" "$bus_log" "session bus"
}

need_tools Xvfb openbox xdotool dbus-daemon dbus-send timeout
python=$(python_with pyatspi Xlib) ||
    skip "no python3 on PATH can import pyatspi and Xlib (install python3-pyatspi, python3-xlib)"

# A home and a runtime folder of this run's own: the accessibility bus puts its socket there.
make_private_home
unset WAYLAND_DISPLAY

# --- 1. A private X server and session bus ------------------------------------------------------
step="start Xvfb"
start_xvfb_with_retries 60
say "Xvfb running on $DISPLAY"
step="start openbox"
start_openbox "$python" "$openbox_log" 60

step="start the session bus"
start_session_bus "$bus_log" 60
say "session bus at $DBUS_SESSION_BUS_ADDRESS"
step="start the accessibility bus"
start_accessibility_bus

# --- 2. The program ------------------------------------------------------------------------------
start_accessible_program

# --- 3. What a screen reader finds, and the press ------------------------------------------------
step="look at plotgraph through AT-SPI"
read_trace_readouts
timeout -k 5 40 "$python" "$e2e_dir/accessibility_client.py" plotgraph 10 "$window" "${readouts[@]}" \
    >"$client_log" 2>&1
client_status=$?
sed 's/^/    /' "$client_log"
[[ $client_status -eq 0 ]] || fail "the AT-SPI checks failed (status $client_status)"

# --- 4. Close like a window manager --------------------------------------------------------------
step="close with Alt+F4"
# openbox's Alt+F4 asks the window to close with WM_DELETE_WINDOW.
press_in "$window" alt+F4
wait_for_exit Alt+F4
[[ $exit_status -eq 0 ]] || fail "plotgraph exited with status $exit_status, expected 0"
# Each step of the trace plays its sample's tone; with no sound server in this session the program
# says so, once, and that is all it may write.
grep -v "^plotgraph: Cannot play the sound: " "$program_log" >/dev/null &&
    fail "plotgraph wrote to its output, expected at most that there is no sound"
[[ $(grep -c "Cannot play the sound" "$program_log") -le 1 ]] ||
    fail "plotgraph said more than once that there is no sound"
say "plotgraph closed with status 0"

pass
