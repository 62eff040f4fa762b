#!/usr/bin/env bash
# Runs plotgraph as a Wayland client of a private headless sway with virtual input: presses Return
# with wtype, checks a screenshot taken with grim against --render, copies with Ctrl+C and reads
# the clipboard with wl-paste, gives the drawing area the focus with Tab (its frame shows it, the
# picture stays) and copies the values with Ctrl+Shift+C, and has sway close the window.
#
# Usage: wayland_input_end_to_end.sh PLOTGRAPH
#
# Screenshots and logs go to the current folder. Exits 77 (skipped) when a tool is missing, when
# sway cannot start here, or when Qt has no Wayland platform plugin.
#
# Needs: sway, wtype, grim, wl-clipboard, Qt's Wayland platform plugin (qt6-wayland) and
# ImageMagick's convert and compare (imagemagick); as root also setpriv (util-linux) and the user
# nobody.

set -u -o pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/e2e-helpers.sh"
take_program_argument "$@"
source "$here/form1-layout.sh"

expected_png=$work/sway-expected.png
blank_png=$work/sway-before-return.png
drawn_png=$work/sway-after-return.png
clipboard_png=$work/sway-clipboard.png
sway_log=$work/sway-sway.log
program_log=$work/sway-plotgraph.log

step="setup"
clean_up_on_exit typing_pid program_pid sway_pid

report_more() { report_process sway "$sway_pid" "$sway_log"; }

for tool in sway swaymsg wtype grim wl-paste convert compare timeout; do
    command -v "$tool" >/dev/null || skip "'$tool' is not installed"
done
[[ -x $program ]] || fail "'$program' is not an executable"

expected_csv=$work/wayland-input-expected.csv
clipboard_csv=$work/wayland-input-clipboard.csv
focused_png=$work/wayland-input-focused.png
rm -f "$expected_png" "$blank_png" "$drawn_png" "$clipboard_png" "$sway_log" "$program_log" \
    "$expected_csv" "$clipboard_csv" "$focused_png"

step="render the expected picture and values"
"$program" --render "$expected_png" >"$program_log" 2>&1 || fail "plotgraph --render failed"
"$program" --render "$expected_csv" >"$program_log" 2>&1 || fail "plotgraph --render failed"

make_private_home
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
# With no physical input device the seat has a keyboard only while wtype runs. The CPU renderer
# needs no GPU. The timeout is a watchdog.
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

# --- 2. The program ------------------------------------------------------------------------------
step="start plotgraph"
QT_QPA_PLATFORM=wayland "$program" >"$program_log" 2>&1 &
program_pid=$!

step="wait for Form1 on the screen"
shot=$private_dir/shot.png
origin=""
previous=""
start_clock 15
while in_time; do
    if ! kill -0 "$program_pid" 2>/dev/null; then
        wait "$program_pid"
        status=$?
        program_pid=""
        grep -q 'Could not find the Qt platform plugin "wayland"' "$program_log" &&
            skip "Qt has no Wayland platform plugin (install qt6-wayland)"
        fail "plotgraph ended with status $status before its window showed"
    fi
    grim "$shot" 2>>"$sway_log" || fail "grim could not take a screenshot"
    found=$(client_origin "$shot")
    # Two shots in a row with the window at the same place and the same pixels: painted, not
    # half-way.
    digest=$(convert "$shot" -format '%#' info:)
    if [[ -n $found && $(wc -l <<<"$found") -eq 1 && "$found $digest" == "$previous" ]]; then
        origin=$found
        break
    fi
    previous="$found $digest"
    sleep 0.1
done
cp "$shot" "$blank_png"
[[ -n $origin ]] || fail "no settled window with an empty drawing area within 15 s, see $blank_png"
read -r left top <<<"$origin"
picture_on_screen="${picture_width}x${picture_height}+$((left + picture_x))+$((top + picture_y))"
say "Form1's client area is at $left,$top on the screen"

# --- 3. Return on the focused button -------------------------------------------------------------
# Types KEYS with wtype, giving the client half a second to take the new keyboard first and the
# keys time to arrive before the keyboard goes again.
type_keys() {
    wtype -s 500 "$@" -s 300 || fail "wtype could not type $*"
}

step="press Return"
type_keys -k Return
step="wait for the picture drawn by Return"
blank_digest=$(convert "$blank_png" -crop "$picture_on_screen" +repage -format '%#' info:)
previous=""
drawn=""
start_clock 5
while in_time; do
    grim "$shot" 2>>"$sway_log" || fail "grim could not take a screenshot"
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
differing=$(differing_pixels "$picture_crop" "$expected_png") ||
    fail "cannot compare $picture_crop with $expected_png"
[[ $differing -eq 0 ]] || fail "$differing pixels of the picture in $drawn_png differ from $expected_png"
say "Return drew the rendered picture"

# --- 4. Copy -------------------------------------------------------------------------------------
step="copy with Ctrl+C"
type_keys -M ctrl c -m ctrl
offered=""
start_clock 5
while in_time; do
    offered=$(timeout 5 wl-paste --list-types 2>/dev/null)
    grep -qx image/png <<<"$offered" && break
    sleep 0.1
done
grep -qx image/png <<<"$offered" ||
    fail "no image/png on the clipboard within 5 s (offered: $(paste -sd ' ' <<<"$offered"))"
timeout 5 wl-paste --no-newline --type image/png >"$clipboard_png" ||
    fail "wl-paste could not read the image/png on the clipboard"
differing=$(differing_pixels "$clipboard_png" "$expected_png") ||
    fail "cannot compare the clipboard's $clipboard_png with $expected_png"
[[ $differing -eq 0 ]] || fail "$differing pixels of the copied picture differ from $expected_png"
say "Ctrl+C put the rendered picture on the clipboard as image/png"

# --- 4b. The drawing area's focus and Copy Values ------------------------------------------------
# The column just left of the picture is the drawing area's frame.
frame_column="1x${picture_height}+$((left + picture_x - 1))+$((top + picture_y))"
step="give the drawing area the focus with Tab"
unfocused_frame=$(convert "$drawn_png" -crop "$frame_column" +repage -format '%#' info:)
# The window is active, and the area focused, only while wtype's keyboard is there: it stays for
# five seconds after Tab while the screenshots look for the frame.
wtype -s 500 -k Tab -s 5000 &
typing_pid=$!
framed=""
start_clock 5
while in_time; do
    grim "$focused_png" 2>>"$sway_log" || fail "grim could not take a screenshot"
    frame=$(convert "$focused_png" -crop "$frame_column" +repage -format '%#' info:)
    [[ $frame != "$unfocused_frame" ]] && framed=yes && break
    sleep 0.1
done
wait "$typing_pid" || fail "wtype could not type Tab"
typing_pid=""
[[ -n $framed ]] || fail "the drawing area's frame did not change after Tab, see $focused_png"
convert "$focused_png" -crop "$picture_on_screen" +repage "png24:${focused_png%.png}-picture.png" ||
    fail "cannot crop $focused_png"
differing=$(differing_pixels "${focused_png%.png}-picture.png" "$expected_png") ||
    fail "cannot compare the focused picture with $expected_png"
[[ $differing -eq 0 ]] || fail "$differing pixels of the picture changed with the focus"
say "Tab gave the drawing area the focus, which its frame shows; the picture stayed"

step="copy the values with Ctrl+Shift+C"
type_keys -M ctrl -M shift c -m shift -m ctrl
offered=""
start_clock 5
while in_time; do
    offered=$(timeout 5 wl-paste --list-types 2>/dev/null)
    grep -qx text/csv <<<"$offered" && break
    sleep 0.1
done
grep -qx text/csv <<<"$offered" ||
    fail "no text/csv on the clipboard within 5 s (offered: $(paste -sd ' ' <<<"$offered"))"
timeout 5 wl-paste --no-newline --type text/csv >"$clipboard_csv" ||
    fail "wl-paste could not read the text/csv on the clipboard"
cmp -s "$clipboard_csv" "$expected_csv" ||
    fail "the clipboard's text/csv differs from --render's .csv ($clipboard_csv, $expected_csv)"
say "Ctrl+Shift+C put the samples on the clipboard as --render writes them"

# --- 5. The end ----------------------------------------------------------------------------------
step="close the window"
# sway asks the window to close (xdg_toplevel.close), as its kill binding would.
swaymsg '[title="^Form1$"] kill' >>"$sway_log" 2>&1 || fail "swaymsg could not close Form1"
wait_for_exit "sway closed the window"
[[ $exit_status -eq 0 ]] || fail "plotgraph ended with status $exit_status after its window closed"
[[ ! -s $program_log ]] || fail "plotgraph wrote to its output, expected nothing"
say "the window closed and plotgraph ended with status 0"

step="done"
say "PASSED (screenshots in $work)"
exit 0
