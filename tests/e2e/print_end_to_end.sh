#!/usr/bin/env bash
# Prints the picture through a real print server, as a desktop user would: a private CUPS with one
# queue, "Paper", whose device is a PDF file, a private Xvfb with openbox, and plotgraph on it.
# Return draws the picture, Ctrl+P opens the print dialog and Return in it prints: the PDF the
# queue writes holds one page with the picture as shapes, no image, and rasterised at 96 dpi its
# centre is within a pixel of --render's picture: 701 x 501 pixels, 185.5 x 132.6 mm.
# Qt Print Support is mapped only once Ctrl+P is pressed. Then the queue refuses jobs; then the print server is stopped (SIGSTOP) as a job comes: the
# window answers at once (Ctrl+S opens Save As within a second) and says, once the submission's
# deadline has passed, that the server did not answer; so it does with the server stopped before
# Ctrl+P (no dialog opens) and before Print; then the server is killed as a job comes,
# and the reason said is not "Success"; then there is no server. Each time the window shows its own
# message and goes on, until Alt+F4 closes it with status 0.
#
# Usage: print_end_to_end.sh PLOTGRAPH
#
# Screenshots, the printed PDF and logs go to the current folder. Exits 77 (skipped) when a tool
# is missing or cupsd cannot start here.
#
# Needs: cupsd, lpadmin, lpstat, cupsreject and cupsaccept (cups), pdftopdf (cups-filters), pdfinfo, pdfimages
# and pdftoppm (poppler-utils), Xvfb (xvfb), openbox, xdotool, ImageMagick's import/convert
# (imagemagick) and a python3 with the Xlib module (python3-xlib).

source "$(dirname "${BASH_SOURCE[0]}")/e2e-helpers.sh"
begin_run print -- "$@"
expected_png=$run-expected-picture.png drawn_png=$run-after-return.png page_png=$run-page.png
printed_pdf=$run-printed.pdf cupsd_log=$run-cupsd.log stopper_log=$run-job-stopper.log cups_dir=""
clean_up_on_exit program_pid openbox_pid xvfb_pid stopper_pid cupsd_pid

report_more() {
    report_process openbox "$openbox_pid" "$openbox_log"
    report_process cupsd "$cupsd_pid" "$cupsd_log"
    report_process "the job stopper" "$stopper_pid" "$stopper_log"
    [[ -n $cups_dir ]] && show_log "CUPS error_log" "$cups_dir/log/error_log"
}

# The print server's programs are in the system's folder, which a user's PATH may leave out.
export PATH=$PATH:/usr/sbin
need_tools cupsd lpadmin lpstat cupsreject cupsaccept pdfinfo pdfimages pdftoppm Xvfb openbox \
    xdotool import convert timeout
[[ -x /usr/lib/cups/filter/pdftopdf ]] || skip "CUPS's pdftopdf filter is not installed (cups-filters)"
python=$(python_with Xlib) || skip "no python3 on PATH can import Xlib (install python3-xlib)"

step="render the expected picture"
"$program" --render "$expected_png" >"$program_log" 2>&1 || fail "plotgraph --render failed"

make_private_home
# The print server's filters run as its own user when it runs as root: they must reach its folders.
chmod 711 "$private_dir"
unset WAYLAND_DISPLAY XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION \
    GNOME_DESKTOP_SESSION_ID QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE

# --- 1. A private print server with a PDF queue --------------------------------------------------
step="start cupsd"
cups_dir=$private_dir/cups
printed_dir=$private_dir/printed
mkdir -p "$cups_dir/spool/tmp" "$cups_dir/cache" "$cups_dir/state" "$cups_dir/log" \
    "$printed_dir"
chmod 755 "$cups_dir" "$printed_dir"
# Its folders, its log and one socket of its own, no network, and a device that writes a file.
{
    echo "ServerRoot $cups_dir"
    echo "RequestRoot $cups_dir/spool"
    echo "TempDir $cups_dir/spool/tmp"
    echo "CacheDir $cups_dir/cache"
    echo "StateDir $cups_dir/state"
    echo "AccessLog $cups_dir/log/access_log"
    echo "ErrorLog $cups_dir/log/error_log"
    echo "PageLog $cups_dir/log/page_log"
    echo "Printcap $cups_dir/printcap"
    echo "FileDevice Yes"
    # A server started by another user runs its filters as that user.
    if ((EUID != 0)); then
        echo "User $(id -un)"
        echo "Group $(id -gn)"
        echo "SystemGroup $(id -gn)"
    fi
} >"$cups_dir/cups-files.conf"
cat >"$cups_dir/cupsd.conf" <<EOF
Listen $cups_dir/cups.sock
Browsing No
WebInterface No
LogLevel info
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
timeout -s TERM -k 5 150 cupsd -f -c "$cups_dir/cupsd.conf" -s "$cups_dir/cups-files.conf" \
    >"$cupsd_log" 2>&1 &
cupsd_pid=$!
export CUPS_SERVER=$cups_dir/cups.sock
start_clock 10
while in_time; do
    kill -0 "$cupsd_pid" 2>/dev/null || break
    [[ $(lpstat -r 2>/dev/null) == "scheduler is running" ]] && break
    sleep 0.1
done
if [[ $(lpstat -r 2>/dev/null) != "scheduler is running" ]]; then
    why=$(tail -n 1 "$cups_dir/log/error_log" 2>/dev/null || tail -n 1 "$cupsd_log")
    skip "cupsd cannot start here: ${why:-no reason given}"
fi
say "cupsd runs on $CUPS_SERVER"

step="add the queue Paper"
# A PDF printer: pdftopdf lays the job out on the page, as for any printer, and what it gives is
# what the device writes, at 600 dpi on A4 or Letter.
cat >"$cups_dir/paper.ppd" <<'EOF'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "PAPER.PPD"
*Manufacturer: "plotgraph tests"
*Product: "(Paper)"
*ModelName: "Paper"
*ShortNickName: "Paper"
*NickName: "Paper, a PDF file"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsFilter2: "application/vnd.cups-pdf application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageSize Letter/US Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageRegion Letter/US Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 36 577 806"
*ImageableArea Letter/US Letter: "18 36 594 756"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/US Letter: "612 792"
*OpenUI *Resolution/Resolution: PickOne
*OrderDependency: 20 AnySetup *Resolution
*DefaultResolution: 600dpi
*Resolution 600dpi/600 DPI: "<</HWResolution[600 600]>>setpagedevice"
*CloseUI: *Resolution
*DefaultFont: Courier
*Font Courier: Standard "(002.004S)" Standard ROM
EOF
device_file=$printed_dir/page.pdf
# lpadmin warns that printer drivers are deprecated; the warning goes to the log.
lpadmin -p Paper -E -v "file://$device_file" -P "$cups_dir/paper.ppd" >>"$cupsd_log" 2>&1 ||
    fail "lpadmin could not add the queue"
lpadmin -d Paper >>"$cupsd_log" 2>&1 || fail "lpadmin could not make Paper the default"
[[ $(lpstat -d 2>/dev/null) == *Paper* ]] || fail "Paper is not the default queue: $(lpstat -d 2>&1)"

step="start the job stopper"
# plotgraph reaches the server through it, so that the server can be stopped just as a job comes.
server_pid=$(pgrep -P "$cupsd_pid" -x cupsd) || fail "cupsd is not the child of timeout"
stopper_socket=$cups_dir/stopper.sock
stop_armed=$private_dir/stop-at-the-next-job
"$python" "$e2e_dir/print_job_stopper.py" "$stopper_socket" "$CUPS_SERVER" "$server_pid" \
    "$stop_armed" >"$stopper_log" 2>&1 &
stopper_pid=$!
start_clock 10
while in_time && [[ ! -S $stopper_socket ]]; do
    kill -0 "$stopper_pid" 2>/dev/null || fail "the job stopper ended"
    sleep 0.1
done
[[ -S $stopper_socket ]] || fail "the job stopper did not listen within 10 s"

# --- 2. The window on a private X server with a window manager ------------------------------------
step="start Xvfb"
start_xvfb_with_retries 90
say "Xvfb running on $DISPLAY"
step="start openbox"
start_openbox "$python" "$openbox_log" 90

step="start plotgraph"
(cd "$HOME" && CUPS_SERVER=$stopper_socket QT_QPA_PLATFORM=xcb exec "$program") >"$program_log" 2>&1 &
program_pid=$!
wait_for_window Form1
window=$found_window

step="draw with Return"
press_in "$window" Return
wait_for_red_picture "$window" "$drawn_png" Return

# Opens the print dialog with Ctrl+P and presses its default button, Print; sets dialog.
print_through_dialog() {
    press_in "$window" ctrl+p
    wait_for_window Print
    dialog=$found_window
    press_in "$dialog" Return
}

# Waits until the print dialog is gone and plotgraph has a visible window named plotgraph, its
# message box; the box's line on standard error is in the log by then.
wait_for_message_box() {
    wait_for_window_gone Print Return
    wait_for_window plotgraph
    message_box=$found_window
}

# Closes the message box with its default button.
dismiss_message_box() {
    press_in "$message_box" Return
    wait_for_window_gone plotgraph Return
}

# --- 3. Print through the dialog to the queue -----------------------------------------------------
step="print with Ctrl+P"
# Qt Print Support comes with the first print, not with the window.
grep -q libQt6PrintSupport "/proc/$program_pid/maps" &&
    fail "the window mapped Qt Print Support before anything was printed"
print_through_dialog
grep -q libQt6PrintSupport "/proc/$program_pid/maps" ||
    fail "the print dialog came without Qt Print Support mapped"
start_clock 30
while in_time; do
    [[ -s $device_file && -z $(lpstat -o 2>/dev/null) ]] && break
    kill -0 "$program_pid" 2>/dev/null || fail "plotgraph ended while printing"
    sleep 0.2
done
[[ -s $device_file ]] || fail "the queue wrote nothing within 30 s (jobs: $(lpstat -o 2>&1))"
[[ -z $(lpstat -o 2>/dev/null) ]] || fail "the job did not finish within 30 s: $(lpstat -o 2>&1)"
cp "$device_file" "$printed_pdf"

step="check the printed page"
pages=$(pdfinfo "$printed_pdf" | sed -n 's/^Pages: *//p')
[[ $pages == 1 ]] || fail "the printed PDF has '$pages' pages, expected 1, see $printed_pdf"
# Shapes, not an image of the page: the queue draws them at its own 600 dpi.
images=$(pdfimages -list "$printed_pdf" | tail -n +3)
[[ -z $images ]] || fail "the printed page holds images, not shapes: $images"
pdftoppm -r 96 -png -singlefile "$printed_pdf" "${page_png%.png}" ||
    fail "pdftoppm could not rasterise $printed_pdf"
"$python" "$e2e_dir/picture_on_page.py" "$expected_png" "$page_png" ||
    fail "the printed page does not hold the rendered picture at its centre, see $page_png"
say "Paper printed one page with the picture as shapes, centred"

# --- 4. A queue that refuses the job ---------------------------------------------------------------
step="print to a queue that refuses jobs"
cupsreject Paper >>"$cupsd_log" 2>&1 || fail "cupsreject failed"
print_through_dialog
wait_for_message_box
refused=$(grep -c "^plotgraph: error 482: Cannot print on the printer 'Paper': the print server did not take the job: " "$program_log")
[[ $refused == 1 ]] || fail "no one line on standard error for the refused job"
dismiss_message_box
say "a refused job: $(grep '^plotgraph: error 482' "$program_log" | tail -n 1)"

# Waits until Save As, asked for with Ctrl+S in WINDOW, is open, at most a second, and closes it.
# Usage: expect_save_as_within_a_second WINDOW WHILE
expect_save_as_within_a_second() {
    press_in "$1" ctrl+s
    start_clock 1
    save_as=""
    while in_time; do
        windows_named 'Save As'
        save_as=$named
        [[ -n $save_as ]] && break
        sleep 0.05
    done
    [[ -n $save_as ]] || fail "the window did not answer Ctrl+S within 1 s $2"
    press_in "$save_as" Escape
    wait_for_window_gone 'Save As' Escape
}

# --- 5. A print server that stops answering -------------------------------------------------------
step="print to a print server that is stopped"
cupsaccept Paper >>"$cupsd_log" 2>&1 || fail "cupsaccept failed"
# Prints with the job stopper armed to send the print server the signal given as the job comes.
print_signalling_the_server() {
    echo "$1" >"$stop_armed"
    print_through_dialog
    start_clock 20
    while in_time && [[ -e $stop_armed ]]; do
        kill -0 "$program_pid" 2>/dev/null || fail "plotgraph ended while printing"
        sleep 0.05
    done
    [[ ! -e $stop_armed ]] || fail "no job reached the print server within 20 s"
}
print_signalling_the_server STOP
# While the job waits for the server, the window answers: Ctrl+S opens Save As within a second.
expect_save_as_within_a_second "$window" "while the print server was stopped"
say "the window answered within 1 s while the print server was stopped"
wait_for_message_box
[[ $(grep -c "^plotgraph: error 482: Cannot print on the printer 'Paper': the print server did not answer within 15 seconds$" "$program_log") == 1 ]] ||
    fail "no one line on standard error for the print server that did not answer"
dismiss_message_box
kill -CONT "$server_pid" || fail "cupsd could not be resumed"
say "a stopped print server: $(grep '^plotgraph: error 482' "$program_log" | tail -n 1)"

does_not_answer="^plotgraph: error 482: Cannot print: the print server does not answer$"
step="Ctrl+P with the print server stopped"
kill -STOP "$server_pid" || fail "cupsd could not be stopped"
press_in "$window" ctrl+p
# The window goes on while the server is asked for its queues, and no dialog waits for it.
expect_save_as_within_a_second "$window" "after Ctrl+P with the print server stopped"
wait_for_window plotgraph
message_box=$found_window
windows_named Print
[[ -z $named ]] || fail "the print dialog opened for a print server that does not answer"
[[ $(grep -c "$does_not_answer" "$program_log") == 1 ]] ||
    fail "no one line on standard error for Ctrl+P with the print server stopped"
dismiss_message_box
kill -CONT "$server_pid" || fail "cupsd could not be resumed"

step="Print with the print server stopped"
press_in "$window" ctrl+p
wait_for_window Print
dialog=$found_window
kill -STOP "$server_pid" || fail "cupsd could not be stopped"
press_in "$dialog" Return
wait_for_message_box
[[ $(grep -c "$does_not_answer" "$program_log") == 2 ]] ||
    fail "no one line on standard error for Print with the print server stopped"
dismiss_message_box
kill -CONT "$server_pid" || fail "cupsd could not be resumed"
expect_save_as_within_a_second "$window" "once the print server was resumed"
say "a print server stopped before Ctrl+P and before Print: $(grep "$does_not_answer" "$program_log" | tail -n 1)"

# --- 6. A print server that ends as the job comes -------------------------------------------------
step="print to a print server that is killed"
print_signalling_the_server KILL
wait_for_message_box
lost=$(grep "^plotgraph: error 482: " "$program_log" | sed -n 5p)
[[ $lost == "plotgraph: error 482: Cannot print on the printer 'Paper': the print server did not take the job: "?* &&
    $lost != *": Success" ]] || fail "the job the server lost was told as '$lost'"
dismiss_message_box
cupsd_pid=""
say "a killed print server: $lost"

# --- 7. No print server at all --------------------------------------------------------------------
step="print with no print server"
print_through_dialog
# The dialog offers no file of its own: it still names Paper, and plotgraph says that the job went
# nowhere; or it has no printer left, and plotgraph says so.
wait_for_message_box
[[ $(grep -c '^plotgraph: error 482: ' "$program_log") == 6 ]] ||
    fail "no one line on standard error for the job with no print server"
dismiss_message_box
say "with no print server: $(grep '^plotgraph: error 482' "$program_log" | tail -n 1)"

# --- 8. The window goes on ------------------------------------------------------------------------
step="draw again and close with Alt+F4"
press_in "$window" Return
wait_for_red_picture "$window" "$drawn_png" "Return after printing"
press_in "$window" alt+F4
wait_for_exit Alt+F4
[[ $exit_status -eq 0 ]] || fail "plotgraph exited with status $exit_status, expected 0"

pass "the printed PDF, pages and screenshots in $work"
