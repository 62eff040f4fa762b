#!/usr/bin/env bash
# Prints the picture through a real print server, as a desktop user would: a private CUPS with one
# queue, "Paper", whose device is a PDF file, a private Xvfb with openbox, and plotgraph on it.
# Return draws the picture, Ctrl+P opens the print dialog and Return in it prints: the PDF the
# queue writes holds one page with the picture at its true size, 185.5 x 132.6 mm drawn at the
# queue's 600 dpi, and rasterised at 96 dpi its centre is within a pixel of --render's picture.
# Then the queue refuses jobs, and then the print server is gone: each time the window shows the
# dialog's or its own message and goes on, until Alt+F4 closes it with status 0.
#
# Usage: print_end_to_end.sh PLOTGRAPH
#
# Screenshots, the printed PDF and logs go to the current folder. Exits 77 (skipped) when a tool
# is missing or cupsd cannot start here.
#
# Needs: cupsd, lpadmin, lpstat and cupsreject (cups), pdftopdf (cups-filters), pdfinfo, pdfimages
# and pdftoppm (poppler-utils), Xvfb (xvfb), openbox, xdotool, ImageMagick's import/convert
# (imagemagick) and a python3 with the Xlib module (python3-xlib).

source "$(dirname "${BASH_SOURCE[0]}")/e2e-helpers.sh"
begin_run print -- "$@"
expected_png=$run-expected-picture.png drawn_png=$run-after-return.png page_png=$run-page.png
printed_pdf=$run-printed.pdf file_pdf=$run-to-file.pdf cupsd_log=$run-cupsd.log cups_dir=""
clean_up_on_exit program_pid openbox_pid xvfb_pid cupsd_pid

report_more() {
    report_process openbox "$openbox_pid" "$openbox_log"
    report_process cupsd "$cupsd_pid" "$cupsd_log"
    [[ -n $cups_dir ]] && show_log "CUPS error_log" "$cups_dir/log/error_log"
}

# The print server's programs are in the system's folder, which a user's PATH may leave out.
export PATH=$PATH:/usr/sbin
need_tools cupsd lpadmin lpstat cupsreject pdfinfo pdfimages pdftoppm Xvfb openbox xdotool import \
    convert timeout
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
timeout -s TERM -k 5 90 cupsd -f -c "$cups_dir/cupsd.conf" -s "$cups_dir/cups-files.conf" \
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

# --- 2. The window on a private X server with a window manager ------------------------------------
step="start Xvfb"
start_xvfb_with_retries 90
say "Xvfb running on $DISPLAY"
step="start openbox"
start_openbox "$python" "$openbox_log" 90

step="start plotgraph"
(cd "$HOME" && QT_QPA_PLATFORM=xcb exec "$program") >"$program_log" 2>&1 &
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
print_through_dialog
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
# One image, 701 x 501 pixels at 600 dpi where the screen has 96: 185.5 x 132.6 mm to a dot.
images=$(pdfimages -list "$printed_pdf" | tail -n +3)
[[ $(wc -l <<<"$images") -eq 1 ]] || fail "the printed page has not one image: $images"
read -r _ _ _ width height _ _ _ _ _ _ _ across down _ <<<"$images"
[[ $width == 4382 && $height == 3132 && $across == 600 && $down == 600 ]] ||
    fail "the printed image is ${width}x${height} at ${across}x${down} dpi, expected 4382x3132 at 600"
size=$(awk -v w="$width" -v h="$height" -v r="$across" \
    'BEGIN { printf "%.1f x %.1f mm", w / r * 25.4, h / r * 25.4 }')
[[ $size == "185.5 x 132.6 mm" ]] || fail "the printed picture is $size, expected 185.5 x 132.6 mm"
pdftoppm -r 96 -png -singlefile "$printed_pdf" "${page_png%.png}" ||
    fail "pdftoppm could not rasterise $printed_pdf"
"$python" "$e2e_dir/picture_on_page.py" "$expected_png" "$page_png" ||
    fail "the printed page does not hold the rendered picture at its centre, see $page_png"
say "Paper printed one page with the picture at $size, centred"

# --- 4. A queue that refuses the job ---------------------------------------------------------------
step="print to a queue that refuses jobs"
cupsreject Paper >>"$cupsd_log" 2>&1 || fail "cupsreject failed"
print_through_dialog
wait_for_message_box
refused=$(grep -c "^plotgraph: error 482: Cannot print on the printer 'Paper': the print server did not take the job: " "$program_log")
[[ $refused == 1 ]] || fail "no one line on standard error for the refused job"
dismiss_message_box
say "a refused job: $(grep '^plotgraph: error 482' "$program_log" | tail -n 1)"

# --- 5. No print server at all --------------------------------------------------------------------
step="print with no print server"
stop_process "$cupsd_pid"
cupsd_pid=""
print_through_dialog
# Either the dialog offers only a PDF file now, which Return prints to in the home folder, or it
# still names Paper and plotgraph says that the job went nowhere.
start_clock 20
outcome=""
while in_time; do
    if [[ -s $HOME/plotgraph.pdf && -z $(windows_named Print) ]]; then
        outcome="file"
        break
    fi
    if [[ -n $(windows_named plotgraph) ]]; then
        outcome="message"
        break
    fi
    kill -0 "$program_pid" 2>/dev/null || fail "plotgraph ended while printing with no print server"
    sleep 0.2
done
case $outcome in
file)
    cp "$HOME/plotgraph.pdf" "$file_pdf"
    pdftoppm -r 96 -png -singlefile "$file_pdf" "${page_png%.png}-file" ||
        fail "pdftoppm could not rasterise $file_pdf"
    "$python" "$e2e_dir/picture_on_page.py" "$expected_png" "${page_png%.png}-file.png" ||
        fail "the PDF file printed to does not hold the rendered picture at its centre"
    say "with no print server the dialog printed to a PDF file, the same page"
    ;;
message)
    wait_for_message_box
    [[ $(grep -c '^plotgraph: error 482: ' "$program_log") == 2 ]] ||
        fail "no one line on standard error for the job with no print server"
    dismiss_message_box
    say "with no print server: $(grep '^plotgraph: error 482' "$program_log" | tail -n 1)"
    ;;
*)
    import -window root "png:$run-no-server.png"
    fail "neither a PDF file nor a message within 20 s of printing with no print server, see" \
        "$run-no-server.png"
    ;;
esac

# --- 6. The window goes on ------------------------------------------------------------------------
step="draw again and close with Alt+F4"
press_in "$window" Return
wait_for_red_picture "$window" "$drawn_png" "Return after printing"
press_in "$window" alt+F4
wait_for_exit Alt+F4
[[ $exit_status -eq 0 ]] || fail "plotgraph exited with status $exit_status, expected 0"

pass "the printed PDF, pages and screenshots in $work"
