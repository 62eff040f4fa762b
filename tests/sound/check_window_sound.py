"""The window's sound through a real sound server: a PulseAudio server of this test's own with a
null sink, "Hear the curve" picked in the window, the sink's monitor recorded with parec, and the
recording's pitch track matched against the --render WAV's; a second request stopping the first,
and the window closed during the sound. Before the server starts, the window without one. Exits
77 to skip where the server cannot start here."""

import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time
import wave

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


def environment(folder, server):
    settings = dict(os.environ)
    settings.update(HOME=str(folder / "home"), XDG_RUNTIME_DIR=str(folder / "runtime"),
                    PULSE_SERVER=server, PULSE_CLIENTCONFIG=str(folder / "client.conf"))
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


def read_wave(path):
    with wave.open(str(path)) as sound:
        data = sound.readframes(sound.getnframes())
    return numpy.frombuffer(data, dtype="<i2").astype(float).reshape(-1, 2)


def aligned(recording, reference):
    """The recording and the reference cut to where they overlap, lined up by correlation. The
    recording may begin after the sound did: a monitor delivers nothing while its sink is idle."""
    mono = recording.sum(axis=1)
    wanted = reference.sum(axis=1)
    size = 1 << int(numpy.ceil(numpy.log2(len(mono) + len(wanted))))
    correlation = numpy.fft.irfft(numpy.fft.rfft(mono, size) *
                                  numpy.conj(numpy.fft.rfft(wanted, size)), size)
    lag = int(numpy.argmax(correlation))
    if lag >= len(mono):
        lag -= size
    start = max(0, -lag)
    # Whole samples of the reference, so that their 2.5 ms line up with the analysis's.
    start += -start % sound_analysis.FRAMES_PER_SAMPLE
    end = min(len(reference), len(mono) - lag)
    end -= (end - start) % sound_analysis.FRAMES_PER_SAMPLE
    return recording[start + lag:end + lag], reference[start:end], lag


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
    raw = path.read_bytes()
    frames = numpy.frombuffer(raw[:len(raw) // 4 * 4], dtype="<i2").astype(float)
    return Recorded(status, said, errors, frames.reshape(-1, 2))


def sounding_seconds(recorded):
    sounding = numpy.flatnonzero(numpy.abs(recorded.frames).sum(axis=1) > 0)
    return 0 if len(sounding) == 0 else (sounding[-1] - sounding[0]) / sound_analysis.RATE


def check_played(recorded, reference):
    """The whole sound is in the recording with the WAV's pitch track and pan."""
    played, written, lag = aligned(recorded.frames, reference)
    print(f"the sound starts {lag} frames into the recording, which holds {len(played)} of its "
          f"{len(reference)} frames")
    if len(played) < 0.95 * len(reference):
        fail("the recording holds less than 95 % of the sound")
    samples = len(written) // sound_analysis.FRAMES_PER_SAMPLE
    heard = sound_analysis.pitch_track(played.sum(axis=1), samples)
    expected = sound_analysis.pitch_track(written.sum(axis=1), samples)
    matching = numpy.mean(numpy.abs(heard / expected - 1) <= 0.02)
    same_frames = numpy.mean(numpy.all(played == written, axis=1))
    print(f"pitch within 2 % of the WAV's in {matching:.1%} of samples; {same_frames:.1%} of "
          "frames identical to the WAV's")
    if matching < 0.95:
        fail("the recording's pitch track does not follow the WAV's")
    # Left and right as written: their powers in the same proportion at both ends.
    for end in (slice(0, 4800), slice(-4800, None)):
        ratio = numpy.sum(played[end, 0] ** 2) / max(1, numpy.sum(played[end, 1] ** 2))
        wanted = numpy.sum(written[end, 0] ** 2) / max(1, numpy.sum(written[end, 1] ** 2))
        if abs(ratio / wanted - 1) > 0.05:
            fail(f"the pan differs: left to right {ratio} heard, {wanted} written")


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

    subprocess.run([PROGRAM, "--render", str(folder / "plot.wav")], check=True)
    reference = read_wave(folder / "plot.wav")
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
    finally:
        silence.terminate()
        silence.wait()
        server.terminate()
        server.wait()
    check_played(once, reference)
    # The second request stopped the first a second in, then played whole.
    check_played(again, reference)
    if not 5.0 <= sounding_seconds(again) <= 6.0:
        fail(f"a request after a second sounded {sounding_seconds(again):.2f} s, not about 5.5 s")
    # Closing the window a second in stopped the sound at once, and took little time.
    print(f"asked again a second in: {sounding_seconds(again):.2f} s of sound; closed a second "
          f"in: {sounding_seconds(closed):.2f} s of sound, {closed.said}")
    closing = closed.said.split()
    if closing[:2] != ["closed", "in"] or int(closing[2]) > 500:
        fail(f"closing the window during the sound: {closed.said!r}")
    if not 0.8 <= sounding_seconds(closed) <= 1.5:
        fail(f"with the window closed a second in, it sounded {sounding_seconds(closed):.2f} s")
    shutil.rmtree(folder, ignore_errors=True)


main()
