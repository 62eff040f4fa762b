#!/usr/bin/env bash
# Runs plotgraph under a real window manager (openbox) in a private Xvfb and uses it with the
# keyboard as a desktop user would: Return on the focused button draws the picture, the window
# cannot be made smaller than its controls, Ctrl+C copies the picture as an image, Ctrl+S saves it
# through the Save As dialog, which asks before it replaces the file a name without its ending
# stands for, and Alt+F4 closes the program.
#
# Usage: window_manager_end_to_end.sh PLOTGRAPH
#
# Screenshots and logs go to the current folder. Exits 77 (skipped) when a tool is missing.
#
# Needs: Xvfb (xvfb), openbox, xdotool, xclip, ImageMagick's import/convert/compare
# (imagemagick) and a python3 with the Xlib module (python3-xlib).

source "$(dirname "${BASH_SOURCE[0]}")/e2e-helpers.sh"
begin_run wm -- "$@"
expected_png=$run-expected-picture.png drawn_png=$run-after-return.png
resized_png=$run-after-resize.png clipboard_png=$run-clipboard.png
clean_up_on_exit program_pid openbox_pid xvfb_pid

report_more() { report_process openbox "$openbox_pid" "$openbox_log"; }

need_tools Xvfb openbox xdotool xclip import convert compare identify timeout
python=$(python_with Xlib) || skip "no python3 on PATH can import Xlib (install python3-xlib)"

# The picture of one click, drawn without any display: what the window must show, copy and save.
step="render the expected picture"
"$program" --render "$expected_png" >"$program_log" 2>&1 || fail "plotgraph --render failed"

# A home, a runtime folder and a folder to save into of this run's own, so that neither the
# window manager nor Qt's file dialog reads or keeps any settings of the user's.
make_private_home
mkdir "$private_dir/Saved pictures"
unset WAYLAND_DISPLAY
# A desktop's theme would give the window its own palette and Qt another file dialog.
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID \
    QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE

# --- 1. A private X server with a window manager ------------------------------------------------
step="start Xvfb"
start_xvfb_with_retries 60
say "Xvfb running on $DISPLAY"

step="start openbox"
start_openbox "$python" "$openbox_log" 60
say "openbox manages the screen"

# --- 2. The program and its window ---------------------------------------------------------------
step="start plotgraph"
# Started in the folder the picture is saved to, where Save As opens: only the file's name is then
# typed, with no path for the dialog's completer to offer folders for while the keys arrive.
(cd "$private_dir/Saved pictures" && QT_QPA_PLATFORM=xcb exec "$program") >"$program_log" 2>&1 &
program_pid=$!

client_size() {
    xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p; s/^HEIGHT=//p' | paste -sd x
}

screenshot() {
    import -window "$window" "png:$1"
}

# Waits until the window shows its widgets (an unpainted window is plain), its picture differs
# from the digest given and two shots in a row agree, so that a half-finished repaint is not what
# gets checked; leaves the last shot in FILE.
wait_for_picture_other_than() {
    local old=$1 file=$2 previous="" digest
    start_clock 10
    while in_time; do
        screenshot "$file" || fail "import could not capture window $window"
        digest=$(picture_digest "$file")
        if [[ $digest != "$old" && $digest == "$previous" &&
            $(convert "$file" -format '%k' info:) -ge 10 ]]; then
            return 0
        fi
        [[ $digest != "$old" ]] && previous=$digest
        sleep 0.1
    done
    fail "the picture did not change (or kept changing) within 10 s, see $file"
}

# The picture inside a screenshot of the client area, pixel for pixel the rendered one.
expect_expected_picture_in() {
    local crop=${1%.png}-picture.png
    convert "$1" -crop "$picture_geometry" +repage "png24:$crop" || fail "cannot crop $1"
    expect_same_pixels "$crop" "$expected_png" "the picture"
}

# The MIME types the clipboard's owner offers, or nothing when the clipboard has no owner.
clipboard_types() {
    timeout 5 xclip -selection clipboard -t TARGETS -o 2>/dev/null
}

wait_for_window Form1
window=$found_window
step="wait for Form1 to be focused"
wait_for_focus "$window"
step="check window size"
size=$(client_size)
[[ $size == "${window_width}x${window_height}" ]] ||
    fail "client area is $size, expected ${window_width}x${window_height}"
say "window $window is managed, focused and ${size}"

# --- 3. Return on the focused button -------------------------------------------------------------
step="wait for the empty picture"
blank_png=$run-before-return.png
rm -f "$blank_png"
wait_for_picture_other_than "" "$blank_png"
colours=$(convert "$blank_png" -crop "$picture_geometry" +repage -format '%k' info:)
[[ $colours -eq 1 ]] || fail "the picture is not plain before any key ($colours colours), see $blank_png"
blank_digest=$(picture_digest "$blank_png")

step="press Ctrl+C, Ctrl+S and Return"
# Copy and Save As wait for a picture: before it they must do nothing, and the window handles the
# keys in order, so once Return's picture shows the other two have had their turn.
press_in "$window" ctrl+c ctrl+s Return
step="wait for the picture drawn by Return"
wait_for_picture_other_than "$blank_digest" "$drawn_png"
windows_named 'Save As'
[[ -z $named ]] || fail "Ctrl+S opened Save As before there was a picture"
[[ -z $(clipboard_types) ]] || fail "Ctrl+C put something on the clipboard before there was a picture"
expect_expected_picture_in "$drawn_png"
say "Return drew the rendered picture; Ctrl+C and Ctrl+S did nothing before it"

# --- 4. Resizing -----------------------------------------------------------------------------------
# Waits until the client area is no longer OLD_SIZE and prints the new size.
wait_for_size_change() {
    local old=$1 now
    start_clock 5
    while in_time; do
        now=$(client_size)
        [[ $now != "$old" ]] && break
        sleep 0.05
    done
    echo "$now"
}

step="enlarge the window"
# Growing first shows that the window manager carries out the request, so that the shrink below
# being refused is the window's doing.
xdotool windowsize "$window" 900 700 || fail "xdotool could not resize the window"
size=$(wait_for_size_change "${window_width}x${window_height}")
[[ $size == 900x700 ]] || fail "asked for 900x700, the client area became $size"

step="shrink the window"
xdotool windowsize "$window" 400 300 || fail "xdotool could not resize the window"
size=$(wait_for_size_change 900x700)
width=${size%x*} height=${size#*x}
[[ $width -ge $window_width && $height -ge $window_height ]] ||
    fail "asked for 400x300, the client area became $size, smaller than ${window_width}x${window_height}"

step="check the picture after resizing"
# The controls keep their places whatever the window's size.
screenshot "$resized_png" || fail "import could not capture window $window"
expect_expected_picture_in "$resized_png"
say "the window grew to 900x700 and shrank only to $size; the picture stayed"

# --- 5. Copy -------------------------------------------------------------------------------------
step="copy with Ctrl+C"
press_in "$window" ctrl+c
offered=""
start_clock 5
while in_time; do
    offered=$(clipboard_types)
    grep -qx image/png <<<"$offered" && break
    sleep 0.1
done
grep -qx image/png <<<"$offered" || fail "no image/png on the clipboard within 5 s (offered: $(paste -sd ' ' <<<"$offered"))"
timeout 5 xclip -selection clipboard -t image/png -o >"$clipboard_png" ||
    fail "xclip could not read the image/png on the clipboard"
[[ $(identify -format '%m' "$clipboard_png" 2>/dev/null) == PNG ]] ||
    fail "what the clipboard gave as image/png is not a PNG, see $clipboard_png"
expect_same_pixels "$clipboard_png" "$expected_png" "the copied picture"
say "Ctrl+C put the rendered picture on the clipboard as image/png"

# --- 6. Save As ----------------------------------------------------------------------------------
step="open Save As with Ctrl+S"
press_in "$window" ctrl+s
wait_for_window 'Save As'
dialog=$found_window

step="type a file name into Save As"
saved="$private_dir/Saved pictures/graph.png"
type_in "$dialog" graph.png
press_in "$dialog" Return

step="wait for the saved file"
wait_for_window_gone 'Save As' "Return in Save As"
[[ -e $saved ]] || fail "no file '$saved' once Save As closed on Return"
cp "$saved" "$run-saved.png"
expect_same_pixels "$saved" "$expected_png" "the saved picture"
say "Save As wrote the rendered picture to the file typed"

# --- 6b. Save As asks about the file that will be written -----------------------------------------
# "graph" typed with PNG chosen is graph.png, which now exists: the dialog must ask before it
# replaces it, and No must leave it as it is.
step="type a name without its ending into Save As"
# A file put in its place has another inode; one written over, another modification time, to the
# nanosecond.
saved_before=$(stat -c '%i %y %s' "$saved")
press_in "$window" ctrl+s
wait_for_window 'Save As'
dialog=$found_window
type_in "$dialog" graph

# The name field's completer may list graph.png under it as the letters come; Return answers the
# dialog whether the list is up or not.
step="wait for the question about graph.png"
# The question is a message box of the dialog's title: a second window named "Save As".
press_in "$dialog" Return
question=""
start_clock 20
while in_time && [[ -z $question ]]; do
    windows_named 'Save As' "$dialog"
    question=$(head -n 1 <<<"$named")
    kill -0 "$program_pid" 2>/dev/null || fail "plotgraph ended while saving"
    [[ $(stat -c '%i %y %s' "$saved") == "$saved_before" ]] ||
        fail "Save As replaced graph.png without asking"
    windows_named 'Save As'
    [[ -n $named ]] || fail "Save As closed on Return without asking about graph.png"
    sleep 0.1
done
[[ -n $question ]] || fail "no question within 20 s of Return on 'graph' with graph.png in the folder"
import -window "$question" "png:$run-save-as-question.png" 2>/dev/null || true

step="answer No to the question with Return"
# No is the question's default: Return answers it.
press_in "$question" Return
wait_for_window_gone 'Save As' "Return on the question" "$dialog"
windows_named 'Save As'
[[ -n $named ]] || fail "Save As closed on No; it should stay open for another name"

step="close Save As with Escape"
press_in "$dialog" Escape
wait_for_window_gone 'Save As' Escape
[[ $(stat -c '%i %y %s' "$saved") == "$saved_before" ]] || fail "graph.png changed although No was answered"
[[ $(cd "$private_dir/Saved pictures" && ls -A) == graph.png ]] ||
    fail "the folder holds $(cd "$private_dir/Saved pictures" && ls -A | paste -sd ' '), expected only graph.png"
say "Save As asked before replacing graph.png for 'graph' typed, and No left it as it was"

# --- 7. Close through the window manager ---------------------------------------------------------
step="close with Alt+F4"
# It is the window manager's key binding that closes the window, by asking it with
# WM_DELETE_WINDOW.
press_in "$window" alt+F4
expect_quiet_exit Alt+F4
say "Alt+F4 closed plotgraph with status 0"

pass "screenshots in $work"
