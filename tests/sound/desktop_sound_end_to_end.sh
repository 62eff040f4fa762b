#!/usr/bin/env bash
# The program a user runs, under a real window manager (openbox) in a private Xvfb, playing on a
# PulseAudio server of this test's own: the window connects to the server once shown, before any
# key; Return draws the picture, H plays the curve (the null
# sink's monitor, recorded with parec, holds the --render WAV's sound) once a click has given the
# drawing area the focus, H again and Alt+F4 during the sound end the program at once with
# status 0.
#
# Usage: desktop_sound_end_to_end.sh PLOTGRAPH
#
# Logs and the recording go to the current folder. Exits 77 (skipped) when a tool is missing or the
# sound server cannot start here.
#
# Needs: Xvfb (xvfb), openbox, xdotool, pulseaudio, parec and pacat (pulseaudio-utils), and a
# python3 with numpy and Xlib (python3-numpy, python3-xlib).

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../e2e/e2e-helpers.sh"
begin_run sound -- "$@"
server_log=$run-server.log wave=$run-expected.wav recording=$run-recording.raw
clean_up_on_exit program_pid recorder_pid silence_pid server_pid openbox_pid xvfb_pid

report_more() {
    report_process openbox "$openbox_pid" "$openbox_log"
    report_process pulseaudio "$server_pid" "$server_log"
}

need_tools Xvfb openbox xdotool pulseaudio parec pacat pactl timeout
python=$(python_with numpy Xlib) || skip "no python3 on PATH can import numpy and Xlib"

step="render the expected sound"
"$program" --render "$wave" >"$program_log" 2>&1 || fail "plotgraph --render failed"

make_private_home
unset WAYLAND_DISPLAY XDG_CURRENT_DESKTOP DESKTOP_SESSION QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE

# --- 1. A private X server with a window manager ------------------------------------------------
step="start Xvfb"
start_xvfb_with_retries 90
step="start openbox"
start_openbox "$python" "$openbox_log" 90

# --- 2. A sound server with a null sink at the sound's own format --------------------------------
step="start pulseaudio"
socket=$XDG_RUNTIME_DIR/pulse-native
echo "autospawn = no" >"$private_dir/client.conf"
export PULSE_SERVER=unix:$socket PULSE_CLIENTCONFIG=$private_dir/client.conf
timeout -s TERM -k 5 90 pulseaudio --daemonize=no --exit-idle-time=-1 -n --use-pid-file=no \
    --disallow-exit \
    --load="module-null-sink sink_name=curve rate=48000 format=s16le channels=2" \
    --load="module-native-protocol-unix socket=$socket auth-anonymous=1" \
    >"$server_log" 2>&1 &
server_pid=$!
start_clock 15
until pactl info >/dev/null 2>&1; do
    kill -0 "$server_pid" 2>/dev/null && in_time || skip "the PulseAudio server did not start"
    sleep 0.1
done
# Keeps the idle null sink running as a sound card would (see check_window_sound.py).
pacat --raw --latency-msec=20 --rate=48000 --channels=2 --format=s16le /dev/zero &
silence_pid=$!
silence_stream=""
start_clock 15
while in_time && [[ -z $silence_stream ]]; do
    silence_stream=$(pactl list short sink-inputs 2>/dev/null | awk 'NR == 1 { print $1 }')
    sleep 0.05
done
[[ -n $silence_stream ]] || fail "the silence's stream did not reach the server within 15 s"
parec -d curve.monitor --format=s16le --rate=48000 --channels=2 --raw --latency-msec=20 \
    >"$recording" &
recorder_pid=$!

# The number of streams plotgraph plays on the server now: one while a sound plays.
streams_playing() { pactl list short sink-inputs 2>/dev/null | awk -v own="$silence_stream" '$1 != own' | wc -l; }

# Waits up to SECONDS until plotgraph plays COUNT streams, after WHAT.
# Usage: wait_for_streams COUNT SECONDS WHAT
wait_for_streams() {
    start_clock "$2"
    while in_time; do
        [[ $(streams_playing) -eq $1 ]] && return 0
        kill -0 "$program_pid" 2>/dev/null || fail "plotgraph ended, waiting for $1 streams after $3"
        sleep 0.05
    done
    fail "plotgraph did not play $1 streams within $2 s of $3"
}

# The number of frames of the recording so far that are not silent.
sounding_frames() {
    "$python" -c 'import sys, numpy; r = numpy.fromfile(sys.argv[1], dtype="<i2")
print(int(numpy.count_nonzero(numpy.abs(r[:len(r) // 2 * 2].reshape(-1, 2)).sum(axis=1))))' "$recording"
}

# --- 3. The program: draw, hear, hear again and close during the sound ---------------------------
step="start plotgraph"
QT_QPA_PLATFORM=xcb "$program" >>"$program_log" 2>&1 &
program_pid=$!
find_form1 "visible window" --onlyvisible

step="await the connection made ahead"
# Once painted, the window opens its sound module and connects to the server in the
# background, before any key asks for a sound.
start_clock 20
until pactl list clients 2>/dev/null | grep -q 'application.name = "plotgraph"'; do
    in_time || fail "the window did not connect to the sound server within 20 s of showing"
    kill -0 "$program_pid" 2>/dev/null || fail "plotgraph ended before connecting"
    sleep 0.05
done
say "the window connected to the sound server before any key"

step="draw with Return"
press_in "$window" Return
wait_for_red_picture "$window" "$run-after-return.png" Return

step="hear with H in the drawing area"
# A click into the drawing area gives it the focus, where H plays; the window takes the click
# before the key that follows it.
xdotool mousemove --window "$window" 300 250 click 1 || fail "xdotool could not click"
press_in "$window" h
wait_for_streams 1 20 "the first H"
wait_for_streams 0 30 "the first H"
first_sound=$(sounding_frames)

step="hear again, and close the window a second in"
press_in "$window" h
wait_for_streams 1 20 "the second H"
start_clock 20
until (($(sounding_frames) >= first_sound + 48000)); do
    in_time || fail "less than a second of the second sound within 20 s of the second H"
    sleep 0.05
done
closed_at=${EPOCHREALTIME/./}
press_in "$window" alt+F4
wait_for_exit "Alt+F4"
closing_ms=$(((${EPOCHREALTIME/./} - closed_at) / 1000))
[[ $exit_status -eq 0 ]] || fail "plotgraph exited with status $exit_status"
say "closed during the sound: ended with status 0 after $closing_ms ms"
((closing_ms < 2000)) || fail "plotgraph took $closing_ms ms to end after Alt+F4"
# The recorder has what the server played once it has recorded past the end.
recorded=$(stat -c %s "$recording")
start_clock 10
until (($(stat -c %s "$recording") >= recorded + 48000 * 4 / 5)); do
    in_time || fail "the recorder recorded less than 0.2 s within 10 s of the end"
    sleep 0.05
done
stop_process "$recorder_pid"
recorder_pid=""

step="compare the recording with the WAV"
PYTHONPATH=$here "$python" - "$recording" "$wave" <<'PY' || fail "the recording does not hold the curve's sound"
import sys

import numpy

import sound_analysis

recording = sound_analysis.read_raw(sys.argv[1])
reference = sound_analysis.read_wave(sys.argv[2])
problem = sound_analysis.played_problem(recording, reference)
sounding = numpy.abs(recording).sum(axis=1) > 0
seconds = sounding.sum() / sound_analysis.RATE
print(f"[e2e] {seconds:.2f} s of sound in all: the whole curve, then a second of it")
if problem or not 5.0 <= seconds <= 6.2:
    print(f"[e2e] {problem or 'not 5.5 s of sound'}")
    sys.exit(1)
PY
say "PASSED"
