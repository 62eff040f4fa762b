#!/usr/bin/env bash
# Runs plotgraph as a Wayland client of a private headless sway with virtual input: presses Return
# with wtype, checks a screenshot taken with grim against --render, copies with Ctrl+C and reads
# the clipboard with wl-paste, and has sway close the window.
#
# Usage: wayland_input_end_to_end.sh PLOTGRAPH
#
# Screenshots and logs go to the current folder. Exits 77 (skipped) when a tool is missing, when
# sway cannot start here, or when Qt has no Wayland platform plugin.
#
# Needs: sway, wtype, grim, wl-clipboard, Qt's Wayland platform plugin (qt6-wayland) and
# ImageMagick's convert and compare (imagemagick); as root also setpriv (util-linux) and the user
# nobody.

source "$(dirname "${BASH_SOURCE[0]}")/e2e-helpers.sh"
begin_run sway -- "$@"
expected_png=$run-expected.png blank_png=$run-before-return.png drawn_png=$run-after-return.png
clipboard_png=$run-clipboard.png sway_log=$run-sway.log
expected_csv=$run-expected.csv clipboard_csv=$run-clipboard.csv focused_png=$run-focused.png
clean_up_on_exit program_pid keyboard_pid sway_pid

report_more() { report_process sway "$sway_pid" "$sway_log"; }

need_tools sway swaymsg wtype grim wl-paste convert compare timeout

step="render the expected picture and values"
"$program" --render "$expected_png" >"$program_log" 2>&1 || fail "plotgraph --render failed"
"$program" --render "$expected_csv" >"$program_log" 2>&1 || fail "plotgraph --render failed"

# sway refuses to run as root, so as root it runs as nobody (below), in a folder of this run's
# that nobody can reach: in /tmp, as the test's own folders may lie in a home nobody cannot enter.
if ((EUID == 0)); then
    make_private_home /tmp
else
    make_private_home
fi
unset DISPLAY
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE \
    QT_WAYLAND_SHELL_INTEGRATION QT_WAYLAND_DECORATION QT_WAYLAND_DISABLE_WINDOWDECORATION

# --- 1. A private compositor ---------------------------------------------------------------------
step="start sway"
# sway refuses to run as root, so as root it runs as nobody, in a folder of nobody's inside this
# run's private one. The program and the tools stay root's and reach sway's socket by its path,
# which root may open whoever owns it: the program need not be where nobody can read it (a build
# in root's home is not).
compositor_dir=$private_dir/compositor
mkdir -m 700 "$compositor_dir"
as_compositor_user=()
if ((EUID == 0)); then
    command -v setpriv >/dev/null || skip "'setpriv' is not installed, and sway does not run as root"
    nobody_group=$(id -g nobody 2>/dev/null) || skip "there is no user nobody to run sway as"
    chmod 711 "$private_dir"
    chown nobody:"$nobody_group" "$compositor_dir"
    as_compositor_user=(setpriv --reuid=nobody --regid="$nobody_group" --clear-groups)
fi
# One window fills the one output, without a border or a title; no X server beside it.
cat >"$compositor_dir/config" <<'CONFIG'
xwayland disable
default_border none
focus_follows_mouse no
CONFIG
chmod 644 "$compositor_dir/config"
# No physical input device: the keyboard is a virtual one (below). The CPU renderer needs no GPU.
# The timeout is a watchdog.
timeout -s TERM -k 5 60 "${as_compositor_user[@]}" env -i PATH="$PATH" HOME="$compositor_dir" \
    XDG_RUNTIME_DIR="$compositor_dir" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman sway --config "$compositor_dir/config" >>"$sway_log" 2>&1 &
sway_pid=$!
socket=""
start_clock 10
while in_time; do
    for candidate in "$compositor_dir"/wayland-*; do
        [[ -S $candidate ]] && socket=$candidate
    done
    [[ -n $socket ]] && break
    if ! kill -0 "$sway_pid" 2>/dev/null; then
        wait "$sway_pid"
        status=$?
        sway_pid=""
        skip "sway cannot start here (status $status): $(tail -n 1 "$sway_log")"
    fi
    sleep 0.05
done
[[ -n $socket ]] || skip "sway made no socket within 10 s: $(tail -n 1 "$sway_log")"
ipc_sockets=("$compositor_dir"/sway-ipc.*.sock)
[[ -S ${ipc_sockets[0]} ]] || fail "sway made no IPC socket"
export WAYLAND_DISPLAY=$socket SWAYSOCK=${ipc_sockets[0]}
say "sway running on $WAYLAND_DISPLAY"

# The seat has a keyboard only while a virtual one is there, and a client that starts without one
# takes a keyboard that comes later only after a while, in which keys are lost. So one virtual
# keyboard stays plugged in from before the program starts to the end: a wtype that only waits.
step="plug in a keyboard"
wtype -s 80000 &
keyboard_pid=$!
start_clock 10
until swaymsg -t get_inputs 2>/dev/null | grep -q '"type": "keyboard"'; do
    in_time || fail "sway has no keyboard within 10 s of wtype's"
    kill -0 "$keyboard_pid" 2>/dev/null || fail "wtype ended before its keyboard was plugged in"
    sleep 0.05
done

# --- 2. The program ------------------------------------------------------------------------------
step="start plotgraph"
QT_QPA_PLATFORM=wayland "$program" >"$program_log" 2>&1 &
program_pid=$!

screenshot() { grim "$1" 2>>"$sway_log" || fail "grim could not take a screenshot"; }

step="wait for Form1 on the screen"
wait_for_form1_on_screen 15 "$blank_png"
picture_on_screen="${picture_width}x${picture_height}+$((left + picture_x))+$((top + picture_y))"

# --- 3. Return on the focused button -------------------------------------------------------------
# Exits 0 when the tree of sway's windows on its input says that Form1 holds the focus.
form1_focused='
import json, sys
def nodes(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from nodes(child)
sys.exit(not any(n.get("name") == "Form1" and n.get("focused") for n in nodes(json.load(sys.stdin))))
'

# Types KEYS with wtype once sway has given Form1 the keyboard focus.
type_keys() {
    start_clock 20
    until swaymsg -t get_tree 2>/dev/null | python3 -c "$form1_focused"; do
        in_time || fail "Form1 did not get the keyboard focus within 20 s"
        sleep 0.05
    done
    wtype "$@" || fail "wtype could not type $*"
}

step="press Return"
type_keys -k Return
step="wait for the picture drawn by Return"
shot=$private_dir/shot.png
blank_digest=$(convert "$blank_png" -crop "$picture_on_screen" +repage -format '%#' info:)
previous=""
drawn=""
start_clock 20
while in_time; do
    screenshot "$shot"
    digest=$(convert "$shot" -crop "$picture_on_screen" +repage -format '%#' info:)
    if [[ $digest != "$blank_digest" && $digest == "$previous" ]]; then
        drawn=yes
        break
    fi
    previous=$digest
    sleep 0.1
done
cp "$shot" "$drawn_png"
[[ -n $drawn ]] || fail "the picture did not change (or kept changing) after Return, see $drawn_png"
picture_crop=${drawn_png%.png}-picture.png
convert "$drawn_png" -crop "$picture_on_screen" +repage "png24:$picture_crop" ||
    fail "cannot crop $drawn_png"
expect_same_pixels "$picture_crop" "$expected_png" "the picture in"
say "Return drew the rendered picture"

# Waits up to 20 s until the clipboard offers TYPE, then writes what it holds as TYPE to FILE.
# Usage: read_clipboard TYPE FILE
read_clipboard() {
    local offered=""
    start_clock 20
    while in_time; do
        offered=$(timeout 5 wl-paste --list-types 2>/dev/null)
        grep -qx "$1" <<<"$offered" && break
        sleep 0.1
    done
    grep -qx "$1" <<<"$offered" ||
        fail "no $1 on the clipboard within 20 s (offered: $(paste -sd ' ' <<<"$offered"))"
    timeout 5 wl-paste --no-newline --type "$1" >"$2" ||
        fail "wl-paste could not read the $1 on the clipboard"
}

# --- 4. Copy -------------------------------------------------------------------------------------
step="copy with Ctrl+C"
type_keys -M ctrl c -m ctrl
read_clipboard image/png "$clipboard_png"
expect_same_pixels "$clipboard_png" "$expected_png" "the copied picture"
say "Ctrl+C put the rendered picture on the clipboard as image/png"

# --- 4b. The drawing area's focus and Copy Values ------------------------------------------------
# The column just left of the picture is the drawing area's frame.
frame_column="1x${picture_height}+$((left + picture_x - 1))+$((top + picture_y))"
step="give the drawing area the focus with Tab"
unfocused_frame=$(convert "$drawn_png" -crop "$frame_column" +repage -format '%#' info:)
type_keys -k Tab
framed=""
start_clock 20
while in_time; do
    screenshot "$focused_png"
    frame=$(convert "$focused_png" -crop "$frame_column" +repage -format '%#' info:)
    [[ $frame != "$unfocused_frame" ]] && framed=yes && break
    sleep 0.1
done
[[ -n $framed ]] || fail "the drawing area's frame did not change after Tab, see $focused_png"
convert "$focused_png" -crop "$picture_on_screen" +repage "png24:${focused_png%.png}-picture.png" ||
    fail "cannot crop $focused_png"
expect_same_pixels "${focused_png%.png}-picture.png" "$expected_png" "the focused picture"
say "Tab gave the drawing area the focus, which its frame shows; the picture stayed"

step="copy the values with Ctrl+Shift+C"
type_keys -M ctrl -M shift c -m shift -m ctrl
read_clipboard text/csv "$clipboard_csv"
cmp -s "$clipboard_csv" "$expected_csv" ||
    fail "the clipboard's text/csv differs from --render's .csv ($clipboard_csv, $expected_csv)"
say "Ctrl+Shift+C put the samples on the clipboard as --render writes them"

# --- 5. The end ----------------------------------------------------------------------------------
step="close the window"
# sway asks the window to close (xdg_toplevel.close), as its kill binding would.
swaymsg '[title="^Form1$"] kill' >>"$sway_log" 2>&1 || fail "swaymsg could not close Form1"
expect_quiet_exit "sway closed the window"
say "the window closed and plotgraph ended with status 0"

pass "screenshots in $work"
