"""What the tests read from a sound: its samples' pitch, measured from the signal."""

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
