#!/usr/bin/env bash
# Print to File in a real window, as a user gives it: Return draws, then Ctrl+Shift+P twice, each
# time naming a new file in its dialog and pressing Return. Each press must open the dialog and
# write its file, and the window must have mapped no printing library for it: neither Qt Print
# Support nor the CUPS library, nor the program's printing module.
#
# Usage: print_to_file_end_to_end.sh PLOTGRAPH
#
# Needs: Xvfb (xvfb), openbox, xdotool, imagemagick and a python3 with the Xlib module
# (python3-xlib).

source "$(dirname "${BASH_SOURCE[0]}")/e2e-helpers.sh"
source "$(dirname "${BASH_SOURCE[0]}")/form1-layout.sh"
begin_run print-to-file -- "$@"
clean_up_on_exit program_pid openbox_pid xvfb_pid
report_more() { report_process openbox "$openbox_pid" "$openbox_log"; }
need_tools Xvfb openbox xdotool import convert timeout
python=$(python_with Xlib) || skip "no python3 on PATH can import Xlib (install python3-xlib)"
make_private_home
unset WAYLAND_DISPLAY XDG_CURRENT_DESKTOP DESKTOP_SESSION QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE
# The dialog opens in the program's folder, empty, so that nothing there completes a typed name.
pages=$private_dir/pages
mkdir "$pages"

step="start Xvfb"
start_xvfb_with_retries 60
step="start openbox"
start_openbox "$python" "$openbox_log" 60
start_form1_and_draw "$program" "$program_log" "$pages"

for name in first second; do
    step="Ctrl+Shift+P for $name.pdf"
    press_in "$window" ctrl+shift+p
    wait_for_window "Print to File"
    dialog=$found_window
    type_in "$dialog" "$name"
    press_in "$dialog" Return
    start_clock 20
    until [[ -s $pages/$name.pdf ]]; do
        in_time || fail "no $name.pdf within 20 s of Return in the dialog"
        sleep 0.05
    done
    wait_for_window_gone "Print to File" "Return"
    [[ $(head -c 5 "$pages/$name.pdf") == %PDF- ]] || fail "$name.pdf is not a PDF file"
    say "Ctrl+Shift+P wrote $name.pdf"
done

step="read the window's maps"
found=$(grep -oE "[^/ ]*(libcups|libQt6PrintSupport|plotgraph-printing)[^/ ]*\$" \
    "/proc/$program_pid/maps" | sort -u)
[[ -z $found ]] || fail "Print to File mapped $(paste -sd ' ' <<<"$found")"
pass "two presses of Ctrl+Shift+P wrote two pages and mapped no printing library"
