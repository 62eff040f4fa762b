#!/usr/bin/env bash
# Runs plotgraph under openbox in a private Xvfb, draws with Return and copies the values with
# Ctrl+Shift+C, as a user would, then reads the clipboard as another program does: its text/csv
# must be byte for byte what --render writes to a .csv file, read back as the 1800 singles that
# --calls lists, bit for bit; and gnumeric's ssconvert must read that CSV into the same 1800 × 2
# numbers.
#
# Usage: copy_values_end_to_end.sh PLOTGRAPH
#
# Logs and files go to the current folder. Exits 77 (skipped) when a tool is missing.
#
# Needs: Xvfb (xvfb), openbox, xdotool, xclip, ssconvert (gnumeric) and a python3 with the Xlib
# module (python3-xlib).

set -u -o pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/e2e-helpers.sh"
take_program_argument "$@"

expected_csv=$work/values-expected.csv
calls=$work/values-calls.txt
clipboard_csv=$work/values-clipboard.csv
converted_csv=$work/values-ssconvert.csv
xvfb_log=$work/values-xvfb.log
openbox_log=$work/values-openbox.log
program_log=$work/values-plotgraph.log
ssconvert_log=$work/values-ssconvert.log
display_file=$work/values-xvfb.display

step="setup"
clean_up_on_exit program_pid openbox_pid xvfb_pid
report_more() { report_process openbox "$openbox_pid" "$openbox_log"; }

for tool in Xvfb openbox xdotool xclip ssconvert timeout; do
    command -v "$tool" >/dev/null || skip "'$tool' is not installed"
done
python=$(python_with Xlib) || skip "no python3 on PATH can import Xlib (install python3-xlib)"
[[ -x $program ]] || fail "'$program' is not an executable"
rm -f "$expected_csv" "$calls" "$clipboard_csv" "$converted_csv" "$xvfb_log" "$openbox_log" \
    "$program_log" "$ssconvert_log"

step="render the expected values"
"$program" --render "$expected_csv" >"$program_log" 2>&1 || fail "plotgraph --render failed"
"$program" --calls >"$calls" 2>>"$program_log" || fail "plotgraph --calls failed"

# The numbers of a CSV file (the header line left out) against the curve's points in --calls, as
# singles compared bit for bit; prints what differs and fails then.
same_singles_as_calls() {
    "$python" - "$calls" "$1" <<'PYTHON'
import csv, struct, sys
def bits(text):
    return struct.unpack("<I", struct.pack("<f", float(text)))[0]
listed = [line.split()[1:3] for line in open(sys.argv[1])
          if line.startswith("PSet ") and len(line.split()) == 4]
rows = list(csv.reader(open(sys.argv[2], newline="")))
if rows[0] != ["x", "y"]:
    sys.exit(f"the header is {rows[0]!r}, not x,y")
rows = rows[1:]
if len(listed) != 1800 or len(rows) != 1800:
    sys.exit(f"{len(rows)} rows against {len(listed)} points of --calls, expected 1800")
for index, (row, point) in enumerate(zip(rows, listed)):
    if len(row) != 2 or [bits(value) for value in row] != [bits(value) for value in point]:
        sys.exit(f"row {index + 1} is {row!r}, --calls has {point!r}")
PYTHON
}

make_private_home
unset WAYLAND_DISPLAY XDG_CURRENT_DESKTOP DESKTOP_SESSION QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE

step="start Xvfb"
start_xvfb_with_retries 60
step="start openbox"
start_openbox "$python" "$openbox_log" 60

step="start plotgraph"
QT_QPA_PLATFORM=xcb "$program" >"$program_log" 2>&1 &
program_pid=$!
wait_for_window Form1
window=$found_window
wait_until_active "$window"

# The button has the focus at start. The window takes the keys in order, so the copy finds the
# picture Return drew.
step="press Return and Ctrl+Shift+C"
xdotool key Return ctrl+shift+c || fail "xdotool could not press the keys"
offered=""
start_clock 10
while in_time; do
    offered=$(timeout 5 xclip -selection clipboard -t TARGETS -o 2>/dev/null)
    grep -qx text/csv <<<"$offered" && break
    sleep 0.1
done
grep -qx text/csv <<<"$offered" ||
    fail "no text/csv on the clipboard within 10 s (offered: $(paste -sd ' ' <<<"$offered"))"
timeout 5 xclip -selection clipboard -t text/csv -o >"$clipboard_csv" ||
    fail "xclip could not read the text/csv on the clipboard"

step="compare the clipboard with --render"
cmp -s "$clipboard_csv" "$expected_csv" ||
    fail "the clipboard's text/csv differs from --render's .csv ($clipboard_csv, $expected_csv)"
problem=$(same_singles_as_calls "$clipboard_csv" 2>&1) || fail "the clipboard's CSV: $problem"
say "Ctrl+Shift+C put the 1800 samples on the clipboard as --render writes them"

step="read the CSV with ssconvert"
timeout 60 ssconvert --export-type=Gnumeric_stf:stf_csv "$expected_csv" "$converted_csv" \
    >"$ssconvert_log" 2>&1 || fail "ssconvert could not read $expected_csv: $(tail -n 3 "$ssconvert_log")"
problem=$(same_singles_as_calls "$converted_csv" 2>&1) || fail "what ssconvert read: $problem"
say "ssconvert read the same 1800 x 2 numbers"

step="close with Alt+F4"
xdotool key alt+F4 || fail "xdotool could not press Alt+F4"
wait_for_exit Alt+F4
[[ $exit_status -eq 0 ]] || fail "plotgraph exited with status $exit_status, expected 0"

step="done"
say "PASSED"
exit 0
