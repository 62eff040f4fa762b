#!/bin/bash
# Usage: check_wm_class.sh PLOTGRAPH DESKTOP_ENTRY
# A desktop matches a running window to its entry (its icon, its place in the dock) by the
# window's WM_CLASS, which Qt takes from the program's name, and the entry's StartupWMClass. This
# opens the window in a private Xvfb and checks that both parts of its WM_CLASS are that name.
set -euo pipefail
program=$1
desktop=$2
for tool in Xvfb xdotool xprop timeout; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$wm_class" ] || { echo "$desktop has no StartupWMClass"; exit 1; }

tmp=$(mktemp -d)
server=""
window_program=""
# shellcheck disable=SC2317 # run by the trap
cleanup() {
    [ -z "$window_program" ] || kill "$window_program" 2>/dev/null || true
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

# The server picks a free display itself and writes its number once it takes clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
server=$!
for _ in $(seq 100); do
    [ -s "$tmp/display" ] && break
    sleep 0.1
done
[ -s "$tmp/display" ] || { echo "Xvfb did not start:"; cat "$tmp/xvfb.log"; exit 1; }
DISPLAY=":$(cat "$tmp/display")"
export DISPLAY
unset WAYLAND_DISPLAY XAUTHORITY
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp"

"$program" >"$tmp/program.log" 2>&1 &
window_program=$!
window=$(timeout 20 xdotool search --sync --name '^Form1$' | head -1) ||
    { echo "Form1 did not appear:"; cat "$tmp/program.log"; exit 1; }

# The instance name and the class; a desktop may compare either with StartupWMClass, and case
# counts.
said=$(xprop -id "$window" WM_CLASS)
expected="WM_CLASS(STRING) = \"$wm_class\", \"$wm_class\""
[ "$said" = "$expected" ] || { echo "StartupWMClass is '$wm_class', but the window has $said"; exit 1; }
