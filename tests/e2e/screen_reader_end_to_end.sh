#!/usr/bin/env bash
# Runs plotgraph and Orca, Debian's screen reader, in a private Xvfb and session bus with the
# accessibility bus up, and checks what Orca says while the keys trace the curve: after Return on
# the button and Tab to the drawing area, Right, Right and End must each make Orca say that
# sample's readout, as --calls writes the sample, without a role word after it; Ctrl+] the highest
# sample's, and S the summary of the curve. Orca runs without a speech server, so it only
# writes what it would say into its debug log, which is what is read here.
#
# Usage: screen_reader_end_to_end.sh PLOTGRAPH
#
# Logs go to the current folder. Exits 77 (skipped) when a tool is missing.
#
# Needs: Xvfb (xvfb), xdotool, dbus-daemon and dbus-send (dbus), the accessibility bus
# (at-spi2-core) and orca.

set -u -o pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/e2e-helpers.sh"
take_program_argument "$@"

xvfb_log=$work/orca-xvfb.log
bus_log=$work/orca-session-bus.log
program_log=$work/orca-plotgraph.log
orca_log=$work/orca.log
spoken_log=$work/orca-debug.log
display_file=$work/orca-xvfb.display

step="setup"
clean_up_on_exit orca_pid program_pid launcher_pid bus_pid xvfb_pid

report_more() {
    report_process "the session bus" "$bus_pid" "$bus_log" "session bus"
    report_process "Orca" "$orca_pid" "$orca_log"
    if [[ -s $spoken_log ]]; then
        echo "[e2e] what Orca said:" >&2
        grep -a "SPEECH OUTPUT" "$spoken_log" | tail -n 20 | sed 's/^/    /' >&2
    fi
}

for tool in Xvfb xdotool dbus-daemon dbus-send timeout orca; do
    command -v "$tool" >/dev/null || skip "'$tool' is not installed"
done
[[ -x $program ]] || fail "'$program' is not an executable"

rm -f "$xvfb_log" "$bus_log" "$program_log" "$orca_log" "$spoken_log"

make_private_home
unset WAYLAND_DISPLAY
unset AT_SPI_BUS_ADDRESS NO_AT_BRIDGE QT_ACCESSIBILITY

# --- 1. A private X server, session bus and accessibility bus -------------------------------------
step="start Xvfb"
start_xvfb_with_retries 80
say "Xvfb running on $DISPLAY"

step="start the session bus"
bus_address_file=$private_dir/bus.address
timeout -s TERM -k 5 80 dbus-daemon --session --nofork --nopidfile \
    --address="unix:path=$private_dir/session-bus" --print-address=3 \
    3>"$bus_address_file" >"$bus_log" 2>&1 &
bus_pid=$!
start_clock 10
while in_time; do
    [[ -s $bus_address_file ]] && break
    kill -0 "$bus_pid" 2>/dev/null || fail "dbus-daemon ended at start"
    sleep 0.05
done
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$bus_address_file")
[[ -n $DBUS_SESSION_BUS_ADDRESS ]] || fail "dbus-daemon gave no address within 10 s"
export DBUS_SESSION_BUS_ADDRESS

step="start the accessibility bus"
if ! reply=$(timeout 10 dbus-send --session --print-reply=literal --dest=org.a11y.Bus \
    /org/a11y/bus org.a11y.Bus.GetAddress 2>&1); then
    [[ $reply == *ServiceUnknown* ]] && skip "the accessibility bus is not installed (at-spi2-core)"
    fail "the accessibility bus did not start: $reply"
fi
launcher_pid=$(timeout 10 dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus \
    /org/freedesktop/DBus org.freedesktop.DBus.GetConnectionUnixProcessID string:org.a11y.Bus |
    awk '{ print $2 }')
[[ $launcher_pid =~ ^[0-9]+$ ]] || fail "cannot tell which process runs the accessibility bus"

# --- 2. The program and the screen reader ----------------------------------------------------------
step="start plotgraph"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program" >"$program_log" 2>&1 &
program_pid=$!
step="find window Form1"
find_form1 "visible window" --onlyvisible

step="start Orca"
# Orca refuses to start beside another Orca of the same user anywhere on the machine, and
# replacing it would end somebody's screen reader.
pgrep -u "$(id -u)" -x orca >/dev/null &&
    skip "another Orca of this user is running, and Orca starts only once a user"
# No speech server: Orca then writes each utterance to its debug log and speaks nothing.
SPEECHD_ADDRESS="unix_socket:$private_dir/no-speech-server" \
    timeout -s TERM -k 5 70 orca --debug-file="$spoken_log" >"$orca_log" 2>&1 &
orca_pid=$!

# Orca writes its debug log through a buffer that it empties when it shuts down, so the keys are
# pressed at a screen reader's pace and what Orca said is read once it has ended.
pause() { sleep "${ORCA_PAUSE:-2}"; }
sleep 12
kill -0 "$orca_pid" 2>/dev/null || fail "Orca ended at start"

mapfile -t readouts < <("$program" --calls |
    awk '$1 == "PSet" && NF == 4 { last = "x " $2 "  y " $3; if (++n <= 2) print last }
         END { print last }')
[[ ${#readouts[@]} -eq 3 ]] || fail "--calls did not list the curve's samples"
# The highest sample, the first of equals.
highest=$("$program" --calls |
    awk '$1 == "PSet" && NF == 4 && (n++ == 0 || $3 + 0 > top) { top = $3 + 0; line = "x " $2 "  y " $3 }
         END { print line ", highest" }')

# --- 3. The trace, as Orca says it -------------------------------------------------------------
step="press Return, Tab, Right, Right, End, Ctrl+] and S"
xdotool windowfocus --sync "$window" || fail "could not focus the window"
pause
for key in Return Tab Right Right End ctrl+bracketright s; do
    xdotool key "$key" || fail "xdotool could not press $key"
    pause
done

step="stop Orca"
kill -TERM "$orca_pid"
start_clock 15
while in_time && kill -0 "$orca_pid" 2>/dev/null; do
    sleep 0.1
done
kill -0 "$orca_pid" 2>/dev/null && fail "Orca still runs 15 s after SIGTERM"
wait "$orca_pid"
orca_pid=""

# Each utterance is one line: SPEECH OUTPUT: 'TEXT'...
said() { grep -a -F "SPEECH OUTPUT: '$1" "$spoken_log" >/dev/null; }
step="check what Orca said"
said "Graph" || fail "Orca did not read the drawing area after Tab"
keys=(Right Right End)
for index in 0 1 2; do
    said "${readouts[index]}" || fail "Orca did not say '${readouts[index]}' after ${keys[index]}"
    said "${readouts[index]} label" && fail "Orca read the point '${readouts[index]}' as a label"
    say "${keys[index]}: Orca said '${readouts[index]}'"
done
said "$highest" || fail "Orca did not say '$highest' after Ctrl+]"
say "Ctrl+]: Orca said '$highest'"
said "Samples drawn: 1800; x from -9 to " || fail "Orca did not say the summary after S"
say "S: Orca said the summary"

step="done"
say "PASSED"
exit 0
