"""The window's sound through a real sound server: a PulseAudio server of this test's own with a
null sink, "Hear the curve" picked in the window, the sink's monitor recorded with parec, and the
recording's pitch track matched against the --render WAV's; a second request stopping the first,
the window closed during the sound, and Shift+End playing from sample 900 to the end. Before the server starts, the window without one. Exits
77 to skip where the server cannot start here."""

import os
import pathlib
import shutil
import signal
import socket as sockets
import subprocess
import sys
import tempfile
import time
import numpy

import sound_analysis

DRIVER, PROGRAM = sys.argv[1], sys.argv[2]
SKIP = 77


def skip(reason):
    print(f"skipped: {reason}")
    sys.exit(SKIP)


def fail(reason):
    print(f"FAILED: {reason}; the recording and the logs are in {FOLDER}")
    sys.exit(1)


def environment(folder, server, **more):
    settings = dict(os.environ)
    settings.update(HOME=str(folder / "home"), XDG_RUNTIME_DIR=str(folder / "runtime"),
                    PULSE_SERVER=server, PULSE_CLIENTCONFIG=str(folder / "client.conf"), **more)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"):
        settings.pop(name, None)
    return settings


def start_server(folder, socket):
    """A server with one null sink at the sound's own format, so that nothing is resampled."""
    if shutil.which("pulseaudio") is None or shutil.which("parec") is None:
        skip("pulseaudio or parec is not installed (pulseaudio, pulseaudio-utils)")
    log = open(folder / "server.log", "w")
    server = subprocess.Popen(
        ["pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "-n", "--use-pid-file=no",
         "--disallow-exit", "--load=module-null-sink sink_name=curve rate=48000 format=s16le "
         "channels=2", f"--load=module-native-protocol-unix socket={socket} auth-anonymous=1"],
        env=environment(folder, f"unix:{socket}"), stdout=log, stderr=subprocess.STDOUT)
    deadline = time.monotonic() + 15
    while time.monotonic() < deadline:
        if server.poll() is not None:
            break
        ready = subprocess.run(["pactl", "info"], env=environment(folder, f"unix:{socket}"),
                               capture_output=True)
        if ready.returncode == 0:
            return server
        time.sleep(0.1)
    server.kill()
    server.wait()
    skip("the PulseAudio server did not start: " + (folder / "server.log").read_text()[-500:])


def run_driver(folder, server, *mode):
    run = subprocess.run([DRIVER, *mode], env=environment(folder, server), capture_output=True,
                         text=True, timeout=60)
    return run.returncode, run.stdout.strip(), run.stderr


def check_closing_while_held(folder, server, held_by, **more):
    """Closed a second after "Hear the curve" while the sound server holds the player, the window
    goes within 100 ms and the program ends with status 0, never waiting for the server."""
    started = time.monotonic()
    try:
        run = subprocess.run([DRIVER, "close"], env=environment(folder, server, **more),
                             capture_output=True, text=True, timeout=30)
    except subprocess.TimeoutExpired:
        fail(f"with {held_by}, the program did not end within 30 s of its start")
    seconds = time.monotonic() - started
    closing = run.stdout.split()
    print(f"with {held_by}: {run.stdout.strip()}, ended {seconds:.1f} s after its start")
    if run.returncode != 0 or closing[:2] != ["closed", "in"] or int(closing[2]) > 100:
        fail(f"with {held_by}: status {run.returncode}, said {run.stdout!r}, wrote {run.stderr!r}")
    # Its start, the sound's second and the close: a program that waited for the server stays
    # half a minute, or for as long as the server is stopped.
    if seconds > 15:
        fail(f"with {held_by}, the program took {seconds:.1f} s from its start to its end")


class Recorded:
    """One run of the driver with the sink's monitor recorded meanwhile."""

    def __init__(self, status, said, errors, frames):
        self.status, self.said, self.errors, self.frames = status, said, errors, frames


def record(folder, socket, *mode):
    path = folder / f"recording{'-'.join(mode)}.raw"
    with open(path, "wb") as output:
        recorder = subprocess.Popen(
            ["parec", "-d", "curve.monitor", "--format=s16le", "--rate=48000", "--channels=2",
             "--raw", "--latency-msec=20"], env=environment(folder, f"unix:{socket}"),
            stdout=output)
        time.sleep(0.5)
        status, said, errors = run_driver(folder, f"unix:{socket}", *mode)
        time.sleep(0.5)
        recorder.terminate()
        recorder.wait()
    if status != 0:
        fail(f"through the server {mode}: status {status}, said {said!r}, wrote {errors!r}")
    return Recorded(status, said, errors, sound_analysis.read_raw(path))


def check_played(recorded, reference):
    """The whole sound is in the recording with the WAV's pitch track and pan."""
    problem = sound_analysis.played_problem(recorded.frames, reference)
    if problem:
        fail(problem)


def check_step(recorded, reference):
    frames = recorded.frames
    sounding = numpy.flatnonzero(numpy.abs(frames).sum(axis=1) > 0)
    if len(sounding) == 0:
        fail("a step of the trace made no sound")
    last = frames[sounding[-1] - 2880 + 1:sounding[-1] + 1]
    tone = numpy.flatnonzero(numpy.abs(last).sum(axis=1) > 0)
    seconds = (tone[-1] - tone[0] + 1) / sound_analysis.RATE
    middle = last[tone[0] + 720:tone[-1] - 720].sum(axis=1)
    pitch = numpy.median(sound_analysis.instantaneous_frequency(middle)[100:-100])
    written = sound_analysis.pitch_track(reference.sum(axis=1), 2)[1]
    print(f"a step of the trace: {seconds * 1000:.0f} ms at {pitch:.1f} Hz, the second sample's "
          f"{written:.1f} Hz")
    if not 0.05 <= seconds <= 0.065 or abs(pitch / written - 1) > 0.02:
        fail("the step's tone is not the second sample's for 60 ms")


def check_play_from_900(recorded, reference):
    """Shift+End from sample 900: after the step's tone and a silence, the WAV's pitch track from
    sample 900 on, 900 samples of 2.5 ms, and the trace at the last sample."""
    if recorded.said != "ended at 1799":
        fail(f"the play from sample 900 ended the trace: {recorded.said!r}")
    frames = recorded.frames
    sounding = numpy.flatnonzero(numpy.abs(frames).sum(axis=1) > 0)
    if len(sounding) == 0:
        fail("Shift+End made no sound")
    # The play is the last stretch of sound: a tenth of a second of silence comes before it.
    gaps = numpy.flatnonzero(numpy.diff(sounding) > sound_analysis.RATE // 10)
    first = sounding[gaps[-1] + 1] if len(gaps) else sounding[0]
    # Its fade begins at nought, the frame before the first that sounds; but a stream's first
    # frames may miss the monitor (see played_problem), so the start is looked for up to 20 ms
    # before that too.
    samples = 900
    written = reference[900 * sound_analysis.FRAMES_PER_SAMPLE:]
    expected = sound_analysis.pitch_track(written.sum(axis=1), samples)
    seconds = (sounding[-1] - first + 2) / sound_analysis.RATE
    matching = 0
    for lag in range(-960, 41, 20):
        begin = max(0, first - 1 + lag)
        played = frames[begin:begin + samples * sound_analysis.FRAMES_PER_SAMPLE]
        if len(played) < samples * sound_analysis.FRAMES_PER_SAMPLE:
            continue
        heard = sound_analysis.pitch_track(played.sum(axis=1), samples)
        matching = max(matching, numpy.mean(numpy.abs(heard / expected - 1) <= 0.02))
    print(f"Shift+End from sample 900: {seconds:.3f} s of sound, pitch within 2 % of the WAV's "
          f"from sample 900 in {matching:.1%} of samples")
    if matching < 0.95 or not 2.15 <= seconds <= 2.3:
        fail("the play from sample 900 is not the WAV's sound from there")


FOLDER = pathlib.Path(tempfile.mkdtemp())


def main():
    folder = FOLDER
    (folder / "home").mkdir()
    (folder / "runtime").mkdir(mode=0o700)
    # No client may start a server of its own: the test's is the only one.
    (folder / "client.conf").write_text("autospawn = no\n")
    socket = folder / "runtime" / "native"

    # First with no server: the window says so, and goes on.
    status, said, errors = run_driver(folder, f"unix:{socket}")
    if status != 3 or said != "Cannot play the sound: Connection refused.":
        fail(f"with no server: status {status}, said {said!r}, wrote {errors!r}")
    if errors.count("plotgraph: Cannot play the sound: Connection refused.\n") != 1:
        fail(f"with no server the standard error held {errors!r}")

    # A server that takes the connection into its queue and never answers.
    silent = sockets.socket(sockets.AF_UNIX, sockets.SOCK_STREAM)
    silent.bind(str(folder / "silent"))
    silent.listen(16)
    check_closing_while_held(folder, f"unix:{folder / 'silent'}", "a server that never answers")
    silent.close()

    subprocess.run([PROGRAM, "--render", str(folder / "plot.wav")], check=True)
    reference = sound_analysis.read_wave(folder / "plot.wav")
    server = start_server(folder, socket)
    # An idle null sink renders in blocks of up to two seconds, and a stream joining it waits for
    # the block to end: a stream of silence at a low latency keeps it running as a sound card
    # would. Silence adds nothing to the sound's values.
    silence = subprocess.Popen(
        ["pacat", "--raw", "--latency-msec=20", "--rate=48000", "--channels=2",
         "--format=s16le", "/dev/zero"], env=environment(folder, f"unix:{socket}"))
    try:
        time.sleep(0.5)
        once = record(folder, socket)
        again = record(folder, socket, "again")
        closed = record(folder, socket, "close")
        stepped = record(folder, socket, "step")
        from900 = record(folder, socket, "from900")
        # A cookie that never comes out of its FIFO, and a server stopped outright.
        os.mkfifo(folder / "cookie")
        check_closing_while_held(folder, f"unix:{socket}", "a cookie that is a FIFO",
                                 PULSE_COOKIE=str(folder / "cookie"))
        server.send_signal(signal.SIGSTOP)
        try:
            check_closing_while_held(folder, f"unix:{socket}", "a stopped server")
        finally:
            server.send_signal(signal.SIGCONT)
    finally:
        silence.terminate()
        silence.wait()
        server.terminate()
        server.wait()
    check_played(once, reference)
    # The second request stopped the first a second in, then played whole.
    check_played(again, reference)
    twice = sound_analysis.sounding_seconds(again.frames)
    if not 5.0 <= twice <= 6.0:
        fail(f"a request after a second sounded {twice:.2f} s, not about 5.5 s")
    # Closing the window a second in stopped the sound at once, and took little time.
    until_closed = sound_analysis.sounding_seconds(closed.frames)
    print(f"asked again a second in: {twice:.2f} s of sound; closed a second in: "
          f"{until_closed:.2f} s of sound, {closed.said}")
    closing = closed.said.split()
    if closing[:2] != ["closed", "in"] or int(closing[2]) > 500:
        fail(f"closing the window during the sound: {closed.said!r}")
    if not 0.8 <= until_closed <= 1.5:
        fail(f"with the window closed a second in, it sounded {until_closed:.2f} s")
    # A step of the trace: the second sample's tone for 60 ms (Home's tone of the first ended
    # before it).
    check_step(stepped, reference)
    check_play_from_900(from900, reference)
    shutil.rmtree(folder, ignore_errors=True)


main()
