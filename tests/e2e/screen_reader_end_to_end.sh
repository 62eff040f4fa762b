#!/usr/bin/env bash
# Runs plotgraph and Orca, Debian's screen reader, in a private Xvfb and session bus with the
# accessibility bus up, and checks what Orca says while the keys trace the curve: after Return on
# the button and Tab to the drawing area, Right, Right and End must each make Orca say that
# sample's readout, as --calls writes the sample, with its place among those drawn; Ctrl+] the
# highest sample, S the summary, X and Y the axes. Orca runs without a speech server, so it only
# writes what it would say into its debug log, which is what is read here.
#
# Usage: screen_reader_end_to_end.sh PLOTGRAPH
#
# Logs go to the current folder. Exits 77 (skipped) when a tool is missing.
#
# Needs: Xvfb (xvfb), xdotool, dbus-daemon and dbus-send (dbus), the accessibility bus
# (at-spi2-core), orca, script and unshare (util-linux), ImageMagick's import/convert
# (imagemagick).

source "$(dirname "${BASH_SOURCE[0]}")/e2e-helpers.sh"
begin_run orca -- "$@"
spoken_log=$run-said.log drawn_png=$run-after-return.png
clean_up_on_exit orca_pid program_pid launcher_pid bus_pid xvfb_pid

report_more() {
    report_process "the session bus" "$bus_pid" "$bus_log" "session bus"
    report_process "Orca" "$orca_pid" /dev/null
    if [[ -s $spoken_log ]]; then
        echo "[e2e] what Orca said:" >&2
        grep -a "SPEECH OUTPUT" "$spoken_log" | tail -n 20 | sed 's/^/    /' >&2
    fi
}

need_tools Xvfb xdotool dbus-daemon dbus-send timeout orca script unshare import convert

# Orca keeps its settings in the private home.
make_private_home
unset WAYLAND_DISPLAY

# Orca refuses to start while any other Orca of the same user runs anywhere on the machine (it
# looks for one by its process name). In a process namespace of its own it sees only itself: as
# root directly, as another user through a user namespace where the kernel allows one.
# Where the whole suite has a process namespace of its own (tests/in-own-world.sh), Orca is alone
# in it already.
own_processes=(unshare --pid --fork --mount-proc --kill-child=TERM)
((EUID == 0)) || own_processes=(unshare --user --map-root-user --pid --fork --mount-proc --kill-child=TERM)
[[ ${PLOTGRAPH_OWN_PROCESSES:-} == yes ]] && own_processes=(env)
"${own_processes[@]}" true 2>/dev/null ||
    skip "cannot give Orca a process namespace of its own here ('${own_processes[*]}' fails)"

# --- 1. A private X server, session bus and accessibility bus -------------------------------------
step="start Xvfb"
start_xvfb_with_retries 80
say "Xvfb running on $DISPLAY"
step="start the session bus"
start_session_bus "$bus_log" 80
step="start the accessibility bus"
start_accessibility_bus

# --- 2. The program and the screen reader ----------------------------------------------------------
start_accessible_program
read_trace_readouts
# The highest sample, the first of equals.
highest=$("$program" --calls |
    awk '$1 == "PSet" && NF == 4 && (n++ == 0 || $3 + 0 > top) { top = $3 + 0; place = n; line = "x " $2 "  y " $3 }
         END { print line ", " place " of " n ", highest" }')

step="start Orca"
# No speech server: Orca then writes each utterance to its debug log and speaks nothing. Python
# writes a file through a buffer, but a terminal line by line: the debug log is the terminal that
# script gives Orca, and script writes it to the log as it comes, so that each utterance can be
# awaited. Orca is the first process of its namespace, inside script's terminal.
SPEECHD_ADDRESS="unix_socket:$private_dir/no-speech-server" \
    timeout -s TERM -k 5 70 script --quiet --flush --return \
    --command "${own_processes[*]} orca --debug-file=/dev/tty" "$spoken_log" </dev/null >/dev/null 2>&1 &
orca_pid=$!

# The number of lines of the log read so far: each wait looks only at what Orca said after them.
heard=0

# Waits up to 20 s until Orca has said something beginning with TEXT since the last thing awaited,
# after WHAT.
# Usage: wait_until_said TEXT WHAT
wait_until_said() {
    local text=$1 what=$2 line
    start_clock 20
    while in_time; do
        line=$(tail -n "+$((heard + 1))" "$spoken_log" 2>/dev/null |
            grep -a -n -F -m 1 "SPEECH OUTPUT: '$text" | cut -d: -f1)
        if [[ -n $line ]]; then
            heard=$((heard + line))
            return 0
        fi
        kill -0 "$orca_pid" 2>/dev/null || fail "Orca ended, waiting for it to say '$text'"
        sleep 0.1
    done
    fail "Orca did not say '$text' within 20 s of $what"
}

wait_until_said "Screen reader on." "its start"
say "Orca is running"

# --- 3. The trace, as Orca says it -------------------------------------------------------------
step="focus Form1"
xdotool windowfocus --sync "$window" || fail "could not focus the window"
wait_until_said "Form1" "the window's focus"
step="press Return on the button"
press_in "$window" Return
wait_for_red_picture "$window" "$drawn_png" Return
step="move to the drawing area with Tab"
press_in "$window" Tab
wait_until_said "Graph" Tab
say "Tab: Orca read the drawing area"
keys=(Right Right End)
for index in 0 1 2; do
    step="trace with ${keys[index]}"
    press_in "$window" "${keys[index]}"
    wait_until_said "${readouts[index]}" "${keys[index]}"
    grep -a -q -F "SPEECH OUTPUT: '${readouts[index]} label" "$spoken_log" &&
        fail "Orca read the point '${readouts[index]}' as a label"
    say "${keys[index]}: Orca said '${readouts[index]}'"
done
step="jump to the highest sample with Ctrl+]"
press_in "$window" ctrl+bracketright
wait_until_said "$highest" "Ctrl+]"
say "Ctrl+]: Orca said '$highest'"
step="ask for the summary with S"
press_in "$window" s
wait_until_said "Samples drawn: 1800; x from -9 to " S
say "S: Orca said the summary"
step="ask for the axes with X and Y"
press_in "$window" x
wait_until_said "x axis, horizontal: from -9 to 9, a tick and a number at every integer" X
press_in "$window" y
wait_until_said "y axis, vertical: from -9 to 9, a tick and a number at every integer" Y
say "X, Y: Orca said the axes"

step="stop Orca"
kill -TERM "$orca_pid"
start_clock 15
while in_time && kill -0 "$orca_pid" 2>/dev/null; do
    sleep 0.1
done
kill -0 "$orca_pid" 2>/dev/null && fail "Orca still runs 15 s after SIGTERM"
wait "$orca_pid"
orca_pid=""

pass
