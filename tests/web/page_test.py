#!/usr/bin/env python3
"""The web page in headless Chromium against the native program of the same sources: the pixels
of a click, the keys' announcements in English and Russian, the sound's frames, every download,
and axe-core's accessibility rules.

Usage: page_test.py SITE_FOLDER NATIVE_PROGRAM AXE_SCRIPT CATALOGUE.po [unittest arguments]
"""

import base64
import csv
import io
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

from PIL import Image
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402

SITE, PROGRAM, AXE, CATALOGUE = (None,) * 4
ENDINGS = ("png", "svg", "pdf", "csv", "wav")


def po_translation(english):
    """The translation of one text in the catalogue, as msgfmt would read it."""
    with open(CATALOGUE, encoding="utf-8") as po:
        lines = po.read().split("\n")
    wanted = 'msgid "' + english + '"'
    index = lines.index(wanted)
    assert lines[index + 1].startswith('msgstr "'), english
    return lines[index + 1][len('msgstr "'):-1]


class PageWorld:
    """What every test shares: its own folder (home, profile, downloads), the site's server, and
    the native program's files of the one picture."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="page-test-")
        self.downloads = os.path.join(self.folder, "downloads")
        os.makedirs(self.downloads)
        self.site = browser.Site(SITE)
        self.rendered = {}
        environment = dict(os.environ, HOME=self.folder, LC_ALL="C.UTF-8")
        environment.pop("LANGUAGE", None)
        for ending in ENDINGS:
            path = os.path.join(self.folder, "native." + ending)
            subprocess.run([PROGRAM, "--render", path], check=True, env=environment,
                           stdin=subprocess.DEVNULL, timeout=120)
            with open(path, "rb") as file:
                self.rendered[ending] = file.read()
        rows = list(csv.reader(io.StringIO(self.rendered["csv"].decode())))[1:]
        self.samples = [(x, y) for x, y in rows]

    def close(self):
        self.site.close()
        shutil.rmtree(self.folder, ignore_errors=True)


WORLD = None


def setUpModule():
    global WORLD
    WORLD = PageWorld()


def tearDownModule():
    WORLD.close()


class PageTest(unittest.TestCase):
    language = "en-US"

    @classmethod
    def setUpClass(cls):
        cls.driver = browser.chromium(WORLD.folder, cls.language, WORLD.downloads)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def setUp(self):
        browser.open_page(self.driver, WORLD.site.url)

    def script(self, code, *args):
        return self.driver.execute_script(code, *args)

    def canvas_rgba(self):
        encoded = self.script("""
            const canvas = document.getElementById('PicGraphCanvas');
            const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
            let text = '';
            for (let i = 0; i < data.length; i += 0x8000) {
                text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
            }
            return [canvas.width, canvas.height, btoa(text)];""")
        return encoded[0], encoded[1], base64.b64decode(encoded[2])

    def click_graph(self):
        self.driver.find_element(By.ID, "Command1").click()
        browser.wait_for(self.driver, lambda d: self.script(
            "return plotgraphPage.lastClickMilliseconds !== null"), what="the click's picture")

    def press(self, *keys, modifier=None):
        chain = ActionChains(self.driver)
        if modifier:
            chain.key_down(modifier)
        for key in keys:
            chain.send_keys(key)
        if modifier:
            chain.key_up(modifier)
        chain.perform()

    def announced_after(self, *keys, modifier=None):
        """What the live region says once the keys are pressed on the element with the focus."""
        self.script("plotgraphPage.lastAnnouncement = ''; "
                    "document.getElementById('Announcer').textContent = '';")
        self.press(*keys, modifier=modifier)
        return browser.wait_for(self.driver, lambda d: self.script(
            "const text = document.getElementById('Announcer').textContent;"
            "return text !== '' ? text : false;"), what="the announcement")

    def tab_to_drawing_area(self):
        self.assertEqual(self.script("return document.activeElement.id"), "Command1")
        self.press(Keys.TAB)
        browser.wait_for(self.driver, lambda d: self.script(
            "return document.activeElement.id === 'PicGraph'"), what="the focus on PicGraph")

    def announced_readout(self, index, separator=".", place="%s, %s of %s"):
        """A sample as the window's screen reader says it: its readout, then its place among
        the samples drawn."""
        x, y = WORLD.samples[index]
        readout = f"x {x}  y {y}".replace(".", separator)
        return place.replace("%s", readout, 1).replace("%s", str(index + 1), 1).replace(
            "%s", str(len(WORLD.samples)), 1)

    def highest_index(self):
        return max(range(len(WORLD.samples)), key=lambda index: float(WORLD.samples[index][1]))


class Picture(PageTest):
    def test_canvas_is_blank_before_a_click_and_the_rendered_png_after_it(self):
        width, height, before = self.canvas_rgba()
        reds = sum(1 for i in range(0, len(before), 4)
                   if before[i] > 128 and before[i + 1] < 100 and before[i + 2] < 100)
        self.assertEqual(reds, 0, "red pixels before any click")
        self.click_graph()
        width, height, after = self.canvas_rgba()
        native = Image.open(io.BytesIO(WORLD.rendered["png"])).convert("RGBA")
        self.assertEqual((width, height), native.size)
        self.assertEqual(after, native.tobytes(), "the canvas differs from --render's PNG")

    def test_print_puts_the_picture_alone_on_paper_at_its_true_size(self):
        self.click_graph()
        # The picture Print hands the browser, without the browser's print dialog.
        self.script("""
            const printed = document.getElementById('PrintedPicture');
            printed.src = URL.createObjectURL(new Blob([plotgraphPage.fileBytes('png')],
                                                       {type: 'image/png'}));""")
        browser.wait_for(self.driver, lambda d: self.script(
            "return document.getElementById('PrintedPicture').complete"), what="the printed picture")
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
        try:
            shown = self.script("""
                const box = document.getElementById('PrintedPicture').getBoundingClientRect();
                return [box.width, box.height,
                        getComputedStyle(document.querySelector('main')).display];""")
        finally:
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
        # 185.5 × 132.6 mm in CSS pixels of 1/96 inch: the canvas's 701 × 501 pixels.
        self.assertAlmostEqual(shown[0], 185.5 / 25.4 * 96, delta=0.5)
        self.assertAlmostEqual(shown[1], 132.6 / 25.4 * 96, delta=0.5)
        self.assertEqual(shown[2], "none", "the page's controls are printed too")

    def test_pointer_shows_the_nearest_sample_with_its_readout(self):
        self.click_graph()
        canvas = self.driver.find_element(By.ID, "PicGraphCanvas")
        # A quarter of the way in: x about -4.5, where the curve's samples lie close together.
        ActionChains(self.driver).move_to_element_with_offset(
            canvas, -canvas.size["width"] // 4, 0).perform()
        browser.wait_for(self.driver, lambda d: self.script(
            "return plotgraphPage.readout && plotgraphPage.readout.length === 2"),
            what="the pointer's readout")
        lines = self.script("return plotgraphPage.readout")
        x, y = WORLD.samples[self.script("return plotgraphPage.shownIndex()")]
        self.assertEqual(lines[0], f"x {x}  y {y}")
        self.assertRegex(lines[1], r"^pointer x -4\.[0-9]{2}  y -?[0-9]\.[0-9]{2}$")
        # Samples lie closer than a pixel apart there: the one shown is in the pointer's column.
        self.assertEqual(self.script("return plotgraphPage.crosshair()[0]"),
                         self.script("return plotgraphPage.pointerPixel[0]"))


class TraceKeys(PageTest):
    def test_trace_keys_announce_the_samples_as_the_desktop_reader_says_them(self):
        self.click_graph()
        self.tab_to_drawing_area()
        count = len(WORLD.samples)
        cases = [
            ((Keys.HOME,), None, f"x -9  y 0.4416735, 1 of {count}"),
            ((Keys.ARROW_RIGHT,), None, self.announced_readout(1)),
            ((Keys.ARROW_LEFT,), None, self.announced_readout(0)),
            ((Keys.END,), None, self.announced_readout(count - 1)),
            ((Keys.PAGE_UP,), None, self.announced_readout(count - 101)),
            (("]",), Keys.CONTROL, self.announced_readout(self.highest_index()) + ", highest"),
            (("e",), None, "speed 2×"),
            (("q",), None, "speed 1×"),
            (("q",), None, "speed 0.5×"),
        ]
        for keys, modifier, expected in cases:
            with self.subTest(keys=keys, modifier=modifier):
                self.assertEqual(self.announced_after(*keys, modifier=modifier), expected)

    def test_summary_and_key_list(self):
        self.click_graph()
        self.tab_to_drawing_area()
        summary = self.announced_after("s")
        self.assertTrue(summary.startswith(f"Samples drawn: {len(WORLD.samples)}; x from -9 to "),
                        summary)
        self.press(Keys.F1)
        browser.wait_for(self.driver, lambda d: self.script(
            "return document.getElementById('KeysBox').open"), what="the list of keys")
        rows = self.script("return [...document.querySelectorAll('#KeysTable tbody tr')]"
                           ".map(row => row.cells[0].textContent)")
        self.assertIn("Ctrl+], Ctrl+[", rows)
        self.assertIn("Shift+End, Shift+Home", rows)

    def test_play_to_the_edge_moves_the_trace_and_any_key_stops_it(self):
        self.click_graph()
        self.tab_to_drawing_area()
        self.announced_after(Keys.HOME)
        self.press(Keys.END, modifier=Keys.SHIFT)
        browser.wait_for(self.driver, lambda d: self.script(
            "return plotgraphPage.shownIndex() > 10"), what="the trace following the play")
        said = self.announced_after(Keys.ESCAPE)
        self.assertEqual(said, self.announced_readout(self.script(
            "return plotgraphPage.shownIndex()")))


class Russian(PageTest):
    language = "ru"

    def test_texts_and_readouts_are_russian_with_decimal_commas(self):
        self.assertEqual(self.script("return document.documentElement.lang"), "ru")
        self.assertEqual(self.driver.find_element(By.ID, "Command1").text, "График")
        self.assertEqual(self.driver.find_element(By.ID, "CopyPicture").text,
                         po_translation("Copy"))
        self.click_graph()
        self.tab_to_drawing_area()
        place = po_translation("%s, %s of %s")
        self.assertTrue(self.announced_after(Keys.HOME).startswith("x -9  y 0,4416735"))
        self.assertEqual(self.announced_after(Keys.HOME), self.announced_readout(0, ",", place))
        highest = po_translation("%s, highest").replace(
            "%s", self.announced_readout(self.highest_index(), ",", place))
        self.assertEqual(self.announced_after("]", modifier=Keys.CONTROL), highest)


class Sound(PageTest):
    def test_h_plays_the_frames_of_the_wav(self):
        self.click_graph()
        self.tab_to_drawing_area()
        self.press("h")
        browser.wait_for(self.driver, lambda d: self.script(
            "return plotgraphPage.lastAudioBuffer !== null"), what="the sound")
        encoded = self.script("""
            const buffer = plotgraphPage.lastAudioBuffer;
            const left = buffer.getChannelData(0), right = buffer.getChannelData(1);
            const values = new Int16Array(2 * buffer.length);
            for (let i = 0; i < buffer.length; ++i) {
                values[2 * i] = Math.round(left[i] * 32768);
                values[2 * i + 1] = Math.round(right[i] * 32768);
            }
            const bytes = new Uint8Array(values.buffer);
            let text = '';
            for (let i = 0; i < bytes.length; i += 0x8000) {
                text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
            }
            return [buffer.sampleRate, btoa(text)];""")
        wav = WORLD.rendered["wav"]
        self.assertEqual(encoded[0], struct.unpack_from("<I", wav, 24)[0])
        self.assertEqual(wav[36:40], b"data")
        self.assertEqual(base64.b64decode(encoded[1]), wav[44:], "the frames differ from the WAV's")


class Downloads(PageTest):
    def test_every_save_as_download_is_the_rendered_file(self):
        self.click_graph()
        for ending in ENDINGS:
            with self.subTest(ending=ending):
                target = os.path.join(WORLD.downloads, "plotgraph." + ending)
                if os.path.exists(target):
                    os.remove(target)
                self.driver.find_element(By.ID, "SaveAs").click()
                Select(self.driver.find_element(By.ID, "SaveFormat")).select_by_value(ending)
                self.driver.find_element(By.ID, "SaveOk").click()
                self.assertEqual(browser.wait_for_file(target), WORLD.rendered[ending])


class Accessibility(PageTest):
    def run_axe(self):
        with open(AXE, encoding="utf-8") as script:
            self.script(script.read())
        return self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            axe.run(document).then(results => done(results.violations.map(
                v => v.id + ': ' + v.nodes.map(n => n.target.join(' ')).join(', '))));""")

    def test_axe_finds_no_violation_before_and_after_a_click(self):
        self.assertEqual(self.run_axe(), [])
        self.click_graph()
        self.tab_to_drawing_area()
        self.announced_after(Keys.HOME)
        self.assertEqual(self.run_axe(), [])


if __name__ == "__main__":
    SITE, PROGRAM, AXE, CATALOGUE = sys.argv[1:5]
    unittest.main(argv=[sys.argv[0]] + sys.argv[5:], verbosity=2)
