"""--render FILE.wav: the header, the length, each sample's pitch, the pan, the level, the fades,
and the same bytes on every run as the golden sound's digest."""

import hashlib
import pathlib
import subprocess
import sys
import tempfile
import unittest
import wave

import numpy

import sound_analysis

PROGRAM = sys.argv.pop(1)
GOLDEN_DIGEST = pathlib.Path(sys.argv.pop(1)).read_text().split()[0]
PEAK = 32767 * 10 ** (-12 / 20)
FADE_FRAMES = 480


def render(folder, name="plot.wav"):
    path = pathlib.Path(folder) / name
    run = subprocess.run([PROGRAM, "--render", str(path)], capture_output=True, text=True)
    assert run.returncode == 0 and run.stderr == "", (run.returncode, run.stderr)
    return path


class RenderedSound(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.path = render(cls.folder.name)
        cls.bytes = cls.path.read_bytes()
        with wave.open(str(cls.path)) as sound:
            cls.channels = sound.getnchannels()
            cls.width = sound.getsampwidth()
            cls.rate = sound.getframerate()
            cls.frames = sound.getnframes()
            data = sound.readframes(cls.frames)
        values = numpy.frombuffer(data, dtype="<i2").astype(float).reshape(-1, 2)
        cls.left, cls.right = values[:, 0], values[:, 1]
        calls = subprocess.run([PROGRAM, "--calls"], capture_output=True, text=True, check=True)
        cls.samples = sound_analysis.curve_samples(calls.stdout)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_header_says_48000_hz_16_bit_pcm_stereo_and_the_whole_curve(self):
        self.assertEqual((self.channels, self.width, self.rate), (2, 2, 48000))
        self.assertEqual(len(self.samples), 1800)
        self.assertEqual(self.frames, 216000)
        self.assertEqual(self.bytes[:4] + self.bytes[8:16], b"RIFFWAVEfmt ")
        self.assertEqual(int.from_bytes(self.bytes[20:22], "little"), 1, "PCM")
        self.assertEqual(len(self.bytes), 44 + 216000 * 4)

    def test_same_bytes_on_every_run_and_as_the_golden_sound(self):
        with tempfile.TemporaryDirectory() as other:
            self.assertEqual(render(other).read_bytes(), self.bytes)
        self.assertEqual(hashlib.sha256(self.bytes).hexdigest(), GOLDEN_DIGEST)

    def test_each_sample_sounds_at_its_pitch(self):
        track = sound_analysis.pitch_track(self.left + self.right, len(self.samples))
        expected = sound_analysis.expected_pitch([y for _, y in self.samples])
        within = numpy.abs(track / expected - 1) <= 0.02
        self.assertGreaterEqual(within.mean(), 0.95,
                                f"first samples off: {numpy.flatnonzero(~within)[:10]}")

    def test_pan_follows_x_with_equal_power(self):
        def power(channel, sample):
            part = channel[sample * 120:(sample + 1) * 120]
            return numpy.mean(part ** 2)
        # x = -9 is full left; the last sample, x just short of 9, all but full right.
        last = len(self.samples) - 1 - FADE_FRAMES // 120
        self.assertEqual(power(self.right, 0), 0)
        self.assertGreater(power(self.left, 0), 0)
        self.assertLess(power(self.left, last), 1e-4 * power(self.right, last))
        middle = self.samples.index(next(s for s in self.samples if s[0] >= 0))
        self.assertAlmostEqual(power(self.left, middle) / power(self.right, middle), 1, delta=0.02)
        # The two channels' envelopes, squared and added, stay at the peak's square everywhere.
        power = (numpy.abs(sound_analysis.analytic(self.left)) ** 2 +
                 numpy.abs(sound_analysis.analytic(self.right)) ** 2)
        steady = power[FADE_FRAMES + 1000:-FADE_FRAMES - 1000]
        self.assertLess(numpy.abs(steady / PEAK ** 2 - 1).max(), 0.05, "equal power across")

    def test_peak_is_minus_12_dbfs(self):
        peak = max(numpy.abs(self.left).max(), numpy.abs(self.right).max())
        self.assertLessEqual(peak, PEAK + 1)
        self.assertGreater(peak, PEAK * 0.98)

    def test_fades_in_and_out_over_10_ms(self):
        level = numpy.maximum(numpy.abs(self.left), numpy.abs(self.right))
        ramp = numpy.arange(FADE_FRAMES) / FADE_FRAMES * PEAK + 1
        self.assertTrue(numpy.all(level[:FADE_FRAMES] <= ramp), "fade in")
        self.assertTrue(numpy.all(level[::-1][:FADE_FRAMES] <= ramp), "fade out")
        self.assertEqual((level[0], level[-1]), (0, 0))
        # Past the fade the tone is at full level within a period of its pitch.
        self.assertGreater(level[FADE_FRAMES:FADE_FRAMES + 120].max(), 0.9 * PEAK)


if __name__ == "__main__":
    unittest.main()
