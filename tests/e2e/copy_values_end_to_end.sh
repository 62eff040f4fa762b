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

source "$(dirname "${BASH_SOURCE[0]}")/e2e-helpers.sh"
begin_run values -- "$@"
expected_csv=$run-expected.csv calls=$run-calls.txt clipboard_csv=$run-clipboard.csv
converted_csv=$run-ssconvert.csv ssconvert_log=$run-ssconvert.log
clean_up_on_exit program_pid openbox_pid xvfb_pid
report_more() { report_process openbox "$openbox_pid" "$openbox_log"; }

need_tools Xvfb openbox xdotool xclip ssconvert timeout import convert
python=$(python_with Xlib) || skip "no python3 on PATH can import Xlib (install python3-xlib)"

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

# The values are copied once the picture is there.
start_form1_and_draw "$program" "$program_log"
step="copy the values with Ctrl+Shift+C"
press_in "$window" ctrl+shift+c
offered=""
start_clock 20
while in_time; do
    offered=$(timeout 5 xclip -selection clipboard -t TARGETS -o 2>/dev/null)
    grep -qx text/csv <<<"$offered" && break
    sleep 0.1
done
grep -qx text/csv <<<"$offered" ||
    fail "no text/csv on the clipboard within 20 s (offered: $(paste -sd ' ' <<<"$offered"))"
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
press_in "$window" alt+F4
expect_quiet_exit Alt+F4
pass
