#!/usr/bin/env bash
# H to the first sample: the window's player against a client that connects on the key, through a
# PulseAudio server of this script's own with a null sink (see FirstSample.cpp); then H pressed in
# the real window, a fresh one each round, under an Xvfb of the script's own, against the same
# client in the same rounds (see window-first-sample.py).
#
# Usage: bench/first-sample.sh [FIRST_SAMPLE [ROUNDS [PLOTGRAPH]]]
#   FIRST_SAMPLE  build/bench/plotgraph_first_sample under the repository's root unless given
#   ROUNDS        rounds of each, at least 5 (21 unless given)
#   PLOTGRAPH     build/app/plotgraph under the repository's root unless given
#
# Installs pulseaudio, pulseaudio-utils, xvfb and python3-xlib where missing.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
source "$here/script-helpers.sh"

plotgraph=${3:-$root/build/app/plotgraph}
take_program_and_runs first-sample.sh "$root/build/bench/plotgraph_first_sample" 21 5 "$@"
require_packages pulseaudio pulseaudio-utils xvfb python3-xlib

work=$(mktemp -d)
chmod 700 "$work"
server_pid=""
silence_pid=""
xvfb_pid=""
stop_servers() {
    stop_processes "$silence_pid" "$server_pid" "$xvfb_pid"
    rm -rf "$work"
}
trap stop_servers EXIT

export HOME=$work XDG_RUNTIME_DIR=$work
socket=$work/native
echo "autospawn = no" >"$work/client.conf"
export PULSE_SERVER=unix:$socket PULSE_CLIENTCONFIG=$work/client.conf
pulseaudio --daemonize=no --exit-idle-time=-1 -n --use-pid-file=no --disallow-exit \
    --load="module-null-sink sink_name=curve rate=48000 format=s16le channels=2" \
    --load="module-native-protocol-unix socket=$socket auth-anonymous=1" >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 150); do
    pactl info >/dev/null 2>&1 && break
    kill -0 "$server_pid" 2>/dev/null || { cat "$work/server.log" >&2; exit 1; }
    sleep 0.1
done
# An idle null sink renders in blocks of up to two seconds; a stream of silence at a low latency
# keeps it running as a sound card would.
pacat --raw --latency-msec=5 --rate=48000 --channels=2 --format=s16le /dev/zero &
silence_pid=$!
"$program" "$runs"
echo
start_private_xvfb first-sample.sh 1800
# Debian's own Python, the one python3-xlib is installed for.
/usr/bin/python3 "$here/window-first-sample.py" "$plotgraph" "$program" "$runs"
