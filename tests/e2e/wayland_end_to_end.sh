#!/usr/bin/env bash
# Runs plotgraph as a Wayland client of a private headless weston, takes a screenshot with
# weston's screenshooter and checks that Form1 shows its empty drawing area and its button.
#
# Usage: wayland_end_to_end.sh PLOTGRAPH
#
# Screenshots and logs go to the current folder. Exits 77 (skipped) when weston or Qt's Wayland
# platform plugin is missing.
#
# Needs: weston and weston-screenshooter (weston), Qt's Wayland platform plugin (qt6-wayland) and
# ImageMagick's convert (imagemagick).

source "$(dirname "${BASH_SOURCE[0]}")/e2e-helpers.sh"
begin_run wayland -- "$@"
screenshot_png=$run-screenshot.png weston_log=$run-weston.log
clean_up_on_exit program_pid weston_pid

report_more() { report_process weston "$weston_pid" "$weston_log"; }

need_tools weston weston-screenshooter convert timeout

# The compositor's socket and the Wayland client's runtime files go to a folder of this run's own,
# and the program sees no X server to fall back to.
make_private_home
mkdir -m 700 "$private_dir/shots"
unset DISPLAY
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE \
    QT_WAYLAND_SHELL_INTEGRATION QT_WAYLAND_DECORATION QT_WAYLAND_DISABLE_WINDOWDECORATION

# --- 1. A private compositor ---------------------------------------------------------------------
step="start weston"
# weston 10 (Debian 12) names the backend by its module and picks the CPU renderer with
# --use-pixman; later versions take --renderer=pixman. Without a renderer a headless output has
# no pixels to take a screenshot of.
usage=$(weston --help 2>&1)
backend=headless
[[ $usage == *headless-backend.so* ]] && backend=headless-backend.so
renderer=--use-pixman
[[ $usage == *--renderer=* ]] && renderer=--renderer=pixman
# A plain background and no panel, so that the window is the only white on the screen.
weston_config=$private_dir/weston.ini
cat >"$weston_config" <<'EOF'
[core]
idle-time=0

[shell]
background-color=0xff204060
panel-position=none
locking=false
EOF
socket=plotgraph-e2e
# --debug lets weston-screenshooter take screenshots. The timeout is a watchdog.
timeout -s TERM -k 5 60 weston --backend="$backend" "$renderer" --width=1024 --height=768 \
    --socket="$socket" --config="$weston_config" --debug --log="$weston_log" \
    >>"$weston_log" 2>&1 &
weston_pid=$!
start_clock 10
while in_time; do
    [[ -S $XDG_RUNTIME_DIR/$socket ]] && break
    kill -0 "$weston_pid" 2>/dev/null || fail "weston ended at start"
    sleep 0.05
done
[[ -S $XDG_RUNTIME_DIR/$socket ]] || fail "weston made no socket within 10 s"
export WAYLAND_DISPLAY=$socket
say "weston running on $WAYLAND_DISPLAY"

# --- 2. The program ------------------------------------------------------------------------------
step="start plotgraph"
QT_QPA_PLATFORM=wayland "$program" >"$program_log" 2>&1 &
program_pid=$!

# Takes a screenshot of the whole output into FILE.
screenshot() {
    rm -f "$private_dir"/shots/*
    # The screenshooter names its file after the time, in the folder it runs in.
    (cd "$private_dir/shots" && timeout 10 weston-screenshooter) >>"$weston_log" 2>&1 ||
        fail "weston-screenshooter failed"
    local shots=("$private_dir"/shots/*.png)
    [[ -e ${shots[0]} ]] || fail "weston-screenshooter wrote no picture"
    mv "${shots[0]}" "$1"
}

step="wait for Form1 on the screen"
wait_for_form1_on_screen 20 "$screenshot_png"

# --- 3. What the window shows --------------------------------------------------------------------
step="check the window"
at() { echo "$1x$2+$((left + $3))+$((top + $4))"; }
picture=$(at "$picture_width" "$picture_height" "$picture_x" "$picture_y")
colours=$(convert "$screenshot_png" -crop "$picture" +repage -format '%k' info:)
white=$(count_colour "$screenshot_png" "$picture" white)
[[ $colours -eq 1 && $white -eq $((picture_width * picture_height)) ]] ||
    fail "the drawing area is not plain white ($colours colours), see $screenshot_png"

# The strip between the drawing area and the button shows the window's own background.
strip=$(at 705 20 8 $((picture_y + picture_height + 4)))
[[ $(convert "$screenshot_png" -crop "$strip" +repage -format '%k' info:) -eq 1 ]] ||
    fail "the window's background below the drawing area is not plain, see $screenshot_png"
background=$(convert "$screenshot_png" -crop "$strip" +repage -format '%[pixel:p{0,0}]' info:)
[[ $(count_colour "$screenshot_png" "$strip" white) -eq 0 ]] ||
    fail "the window's background is the drawing area's white, see $screenshot_png"

# The button stands out from the background and carries its dark label.
button=$(at "$button_width" "$button_height" "$button_x" "$button_y")
button_area=$((button_width * button_height))
plain=$(count_colour "$screenshot_png" "$button" "$background")
dark=$(count_dark "$screenshot_png" "$button")
say "drawing area plain white; background $background; button: $plain of $button_area pixels" \
    "in the background colour, $dark dark"
((plain * 2 < button_area)) || fail "the button looks like the background, see $screenshot_png"
((dark >= 20)) || fail "the button shows no label ($dark dark pixels), see $screenshot_png"

# --- 4. The end ----------------------------------------------------------------------------------
step="end plotgraph"
# A window closes when the compositor asks it to (xdg_toplevel.close), which weston does only
# on the user's input, and a headless weston has no input devices; nor does weston offer a client
# a way to close another client's window. So plotgraph is ended with SIGTERM, which it takes as
# any program does: it must still be running, and end by that signal (or, should it catch it,
# with status 0), not by a crash.
kill -0 "$program_pid" 2>/dev/null || fail "plotgraph ended by itself while showing its window"
kill -TERM "$program_pid"
wait_for_exit SIGTERM
[[ $exit_status -eq $((128 + 15)) || $exit_status -eq 0 ]] ||
    fail "plotgraph ended with status $exit_status after SIGTERM"
[[ ! -s $program_log ]] || fail "plotgraph wrote to its output, expected nothing"
say "plotgraph ended by SIGTERM (status $exit_status)"

# --- 5. The compositor gone ----------------------------------------------------------------------
step="start plotgraph again"
QT_QPA_PLATFORM=wayland "$program" >"$program_log" 2>&1 &
program_pid=$!
step="wait for Form1 on the screen"
wait_for_form1_on_screen 20 "$screenshot_png"
step="end the compositor under the window"
# weston itself, under its watchdog.
compositor=$(pgrep -P "$weston_pid" -x weston) || fail "no weston under its watchdog"
kill -KILL "$compositor"
wait "$weston_pid" 2>/dev/null
weston_pid=""
wait_for_exit "the compositor's end"
[[ $exit_status -eq 1 ]] || fail "plotgraph ended with status $exit_status when the compositor went"
said=$(cat "$program_log")
[[ $said == "plotgraph: the connection to the display was lost (DISPLAY="*", WAYLAND_DISPLAY=$socket)" ]] ||
    fail "plotgraph said '$said' when the compositor went, not its one line"
say "the compositor gone: status 1 and one line"

pass "screenshot in $work"
