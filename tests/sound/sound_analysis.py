"""What the tests read from a sound: its samples' pitch, measured from the signal."""

import pathlib
import wave

import numpy

RATE = 48000
FRAMES_PER_SAMPLE = 120


def analytic(signal):
    """The analytic signal (the signal plus i times its Hilbert transform), through the FFT."""
    count = len(signal)
    spectrum = numpy.fft.fft(signal)
    weights = numpy.zeros(count)
    weights[0] = 1
    if count % 2 == 0:
        weights[count // 2] = 1
        weights[1:count // 2] = 2
    else:
        weights[1:(count + 1) // 2] = 2
    return numpy.fft.ifft(spectrum * weights)


def instantaneous_frequency(signal):
    """Hz at each frame but the last: the rate at which the analytic signal's phase turns."""
    phase = numpy.unwrap(numpy.angle(analytic(signal)))
    return numpy.diff(phase) * RATE / (2 * numpy.pi)


def pitch_track(mono, samples):
    """Each sample's pitch: the median instantaneous frequency over the middle half of its frames."""
    frequency = instantaneous_frequency(mono)
    track = []
    for index in range(samples):
        start = index * FRAMES_PER_SAMPLE + FRAMES_PER_SAMPLE // 4
        track.append(numpy.median(frequency[start:start + FRAMES_PER_SAMPLE // 2]))
    return numpy.array(track)


def expected_pitch(y):
    return 440 * 2 ** (2 * numpy.asarray(y, dtype=float) / 9)


def curve_samples(calls_text):
    """(x, y) of every red point in a --calls listing, in order."""
    samples = []
    for line in calls_text.splitlines():
        words = line.split()
        if words[0] == "PSet" and len(words) == 4:
            samples.append((float(words[1]), float(words[2])))
    return samples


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
    start += -start % FRAMES_PER_SAMPLE
    end = min(len(reference), len(mono) - lag)
    end -= (end - start) % FRAMES_PER_SAMPLE
    return recording[start + lag:end + lag], reference[start:end], lag


def played_problem(recording, reference):
    """What is wrong with a recording of the reference played, or nothing: the recording must hold
    95 % of it, follow its pitch track within 2 % in 95 % of its samples, and keep its pan."""
    played, written, lag = aligned(recording, reference)
    print(f"the sound starts {lag} frames into the recording, which holds {len(played)} of its "
          f"{len(reference)} frames")
    if len(played) < 0.95 * len(reference):
        return "the recording holds less than 95 % of the sound"
    samples = len(written) // FRAMES_PER_SAMPLE
    heard = pitch_track(played.sum(axis=1), samples)
    expected = pitch_track(written.sum(axis=1), samples)
    matching = numpy.mean(numpy.abs(heard / expected - 1) <= 0.02)
    same_frames = numpy.mean(numpy.all(played == written, axis=1))
    print(f"pitch within 2 % of the WAV's in {matching:.1%} of samples; {same_frames:.1%} of "
          "frames identical to the WAV's")
    if matching < 0.95:
        return "the recording's pitch track does not follow the WAV's"
    # Left and right as written: their powers in the same proportion at both ends.
    for end in (slice(0, 4800), slice(-4800, None)):
        ratio = numpy.sum(played[end, 0] ** 2) / max(1, numpy.sum(played[end, 1] ** 2))
        wanted = numpy.sum(written[end, 0] ** 2) / max(1, numpy.sum(written[end, 1] ** 2))
        if abs(ratio / wanted - 1) > 0.05:
            return f"the pan differs: left to right {ratio} heard, {wanted} written"
    return None


def sounding_seconds(frames):
    """From the first frame that is not silent to the last."""
    sounding = numpy.flatnonzero(numpy.abs(frames).sum(axis=1) > 0)
    return 0 if len(sounding) == 0 else (sounding[-1] - sounding[0]) / RATE


def read_raw(path):
    """16-bit little-endian stereo frames, as parec records them."""
    raw = pathlib.Path(path).read_bytes()
    frames = numpy.frombuffer(raw[:len(raw) // 4 * 4], dtype="<i2").astype(float)
    return frames.reshape(-1, 2)


def read_wave(path):
    with wave.open(str(path)) as sound:
        data = sound.readframes(sound.getnframes())
    return numpy.frombuffer(data, dtype="<i2").astype(float).reshape(-1, 2)
