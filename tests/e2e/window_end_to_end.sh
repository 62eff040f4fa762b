#!/usr/bin/env bash
# Runs plotgraph in a private Xvfb under openbox, clicks its button and checks what it draws,
# then closes it with the window manager's Alt+F4 and checks its exit status.
#
# Usage: window_end_to_end.sh PLOTGRAPH [AFTER_CLICK_PNG]
#
# Screenshots and logs go to the current folder. When AFTER_CLICK_PNG is
# given, the after-click screenshot is copied there once every check passed.
#
# Needs: Xvfb (xvfb), openbox, xdotool, ImageMagick's import/convert (imagemagick) and
# a python3 with the Xlib module (python3-xlib).

source "$(dirname "${BASH_SOURCE[0]}")/e2e-helpers.sh"
# The screenshots are of the client window alone, without the window manager's frame.
begin_run window 1 -- "$@"
after_copy=${2:-}
before_png=$run-before-click.png after_png=$run-after-click.png
clean_up_on_exit program_pid openbox_pid xvfb_pid

report_more() { report_process openbox "$openbox_pid" "$openbox_log"; }

# The first of the end-to-end tests: what it needs is there, or it fails.
for tool in Xvfb openbox xdotool import convert timeout; do
    command -v "$tool" >/dev/null || fail "'$tool' is not installed"
done
python=$(python_with Xlib) || fail "no python3 on PATH can import Xlib (install python3-xlib)"
[[ -x $program ]] || fail "'$program' is not an executable"

screenshot() {
    import -window "$window" "png:$1"
}

# --- 1. A private X server ------------------------------------------------
make_private_home
step="start Xvfb"
unset XAUTHORITY WAYLAND_DISPLAY

start_xvfb_with_retries 110
say "Xvfb running on $DISPLAY"
step="start openbox"
start_openbox "$python" "$openbox_log" 110

# --- 2. The program and its window ----------------------------------------

# Starts plotgraph and waits until its window Form1 is mapped; sets
# program_pid and window.
start_program() {
    step="start plotgraph"
    # The xcb platform is forced in case the environment asks Qt for offscreen.
    QT_QPA_PLATFORM=xcb "$program" >"$program_log" 2>&1 &
    program_pid=$!

    step="find window Form1"
    find_form1 window

    step="wait for Form1 to be viewable"
    local viewable=""
    start_clock 10
    while in_time; do
        if xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | grep -qx "$window"; then
            viewable=yes
            break
        fi
        sleep 0.1
    done
    [[ -n $viewable ]] || fail "window $window was not mapped within 10 s"
}

# plotgraph ended with status 1 and wrote exactly the one line given.
expect_one_line_and_status_1() {
    [[ $exit_status -eq 1 ]] || fail "plotgraph exited with status $exit_status, expected 1"
    local written
    written=$(grep -v '^QStandardPaths: ' "$program_log")
    [[ $written == "$1" ]] || fail "plotgraph wrote '$written', expected the one line '$1'"
}

start_program

step="check window size"
geometry=$(xdotool getwindowgeometry --shell "$window") || fail "xdotool cannot read the geometry of $window"
WIDTH=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
HEIGHT=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
[[ $WIDTH -eq $window_width && $HEIGHT -eq $window_height ]] ||
    fail "client area is ${WIDTH}x${HEIGHT}, expected ${window_width}x${window_height}"
say "window $window is viewable, ${WIDTH}x${HEIGHT}"

# --- 3. Before the click ---------------------------------------------------
step="screenshot before click"
# Mapped is not yet painted: wait until the window shows its widgets (an
# unpainted window is the black root) and two shots in a row agree.
previous=""
painted=""
start_clock 10
while in_time; do
    screenshot "$before_png" || fail "import could not capture window $window"
    colours=$(convert "$before_png" -format '%k' info:)
    digest=$(convert "$before_png" -format '%#' info:)
    if [[ $colours -ge 10 && $digest == "$previous" ]]; then
        painted=yes
        break
    fi
    previous=$digest
    sleep 0.1
done
[[ -n $painted ]] || fail "the window never settled into a painted state, see $before_png"

step="check picture before click"
size=$(convert "$before_png" -format '%wx%h' info:)
[[ $size == "${window_width}x${window_height}" ]] || fail "screenshot is $size"
red=$(count_red "$before_png" "$picture_geometry")
[[ $red -eq 0 ]] || fail "$red red pixels in the picture before any click, see $before_png"
colours=$(convert "$before_png" -crop "$picture_geometry" +repage -format '%k' info:)
[[ $colours -eq 1 ]] || fail "the picture is not plain before the click ($colours colours), see $before_png"
before_digest=$(picture_digest "$before_png")
say "before click: picture is plain, no red"

# --- 4. Click and check the curve -----------------------------------------
step="click the button"
xdotool mousemove --window "$window" \
    $((button_x + button_width / 2)) $((button_y + button_height / 2)) click 1 ||
    fail "xdotool could not click"

step="wait for the picture to change"
# Wait for a change, then for two equal shots, so that a half-finished
# repaint is not what gets checked.
previous=""
settled=""
start_clock 10
while in_time; do
    screenshot "$after_png" || fail "import could not capture window $window"
    digest=$(picture_digest "$after_png")
    if [[ $digest != "$before_digest" && $digest == "$previous" ]]; then
        settled=yes
        break
    fi
    [[ $digest != "$before_digest" ]] && previous=$digest
    sleep 0.1
done
[[ -n $settled ]] || fail "the picture did not change (or kept changing) within 10 s of the click, see $after_png"

step="check the curve"
red_inside=$(count_red "$after_png" "$picture_geometry")
red_total=$(count_red "$after_png" "${window_width}x${window_height}+0+0")
red_low=$(count_red "$after_png" "${window_width}x$((window_height - axis_row))+0+${axis_row}")
axis_dark=$(count_dark "$after_png" "${picture_width}x1+${picture_x}+${axis_row}")
column_dark=$(count_dark "$after_png" "1x${picture_height}+${axis_column}+${picture_y}")
say "after click: red inside=$red_inside, outside=$((red_total - red_inside)), at/below axis=$red_low;" \
    "dark on axis row=$axis_dark/$picture_width, on axis column=$column_dark/$picture_height"
[[ $red_inside -ge 1000 ]] || fail "only $red_inside red pixels in the picture, expected at least 1000, see $after_png"
[[ $red_total -eq $red_inside ]] || fail "$((red_total - red_inside)) red pixels outside the picture, see $after_png"
[[ $red_low -eq 0 ]] || fail "$red_low red pixels at or below the horizontal axis (client y >= $axis_row), see $after_png"
[[ $((axis_dark * 10)) -ge $((picture_width * 9)) ]] ||
    fail "horizontal axis row y=$axis_row has only $axis_dark of $picture_width dark pixels, see $after_png"
[[ $((column_dark * 10)) -ge $((picture_height * 9)) ]] ||
    fail "vertical axis column x=$axis_column has only $column_dark of $picture_height dark pixels, see $after_png"

# --- 5. Close through the window manager -----------------------------------
# openbox's Alt+F4 asks the window to close with WM_DELETE_WINDOW.
step="close with Alt+F4"
press_in "$window" alt+F4
wait_for_exit Alt+F4
[[ $exit_status -eq 0 ]] || fail "plotgraph exited with status $exit_status, expected 0"
say "plotgraph closed with status 0"

# --- 6. Another client destroys the window --------------------------------
start_program
step="destroy the window from another client"
xdotool windowclose "$window" || fail "xdotool could not destroy window $window"
wait_for_exit "its window was destroyed"
expect_one_line_and_status_1 "plotgraph: the window was destroyed by another program"
say "plotgraph ended with one line and status 1 when its window was destroyed"

# --- 7. The X server goes away ---------------------------------------------
start_program
step="stop the X server under the window"
stop_process "$xvfb_pid"
xvfb_pid=""
wait_for_exit "the X server stopped"
expect_one_line_and_status_1 \
    "plotgraph: the connection to the display was lost (DISPLAY=$DISPLAY, WAYLAND_DISPLAY=)"
say "plotgraph ended with one line and status 1 when the X server stopped"

# --- 8. Hand out the picture ------------------------------------------------
if [[ -n $after_copy ]]; then
    step="copy the screenshot"
    cp "$after_png" "$after_copy" || fail "could not copy the screenshot to $after_copy"
    say "screenshot copied to $after_copy"
fi

pass "screenshots in $work"
