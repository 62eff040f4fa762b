#!/usr/bin/env python3
"""H to its first sample in the real window, against a client that connects on the key, through
the sound server of first-sample.sh.

Usage: window-first-sample.py PLOTGRAPH FIRST_SAMPLE ROUNDS   (uses $DISPLAY and $PULSE_SERVER)

Each round starts a fresh window, waits until it is painted and idle (its connection to the server
made ahead, or five seconds), draws with Return, gives the drawing area the focus with a click, and
presses H through XTEST: the time runs from sending the key to the first sample that is not
silence at the null sink's monitor, as FIRST_SAMPLE --serve records it. H is pressed once more
after that sound has played out, and then FIRST_SAMPLE times its reference, a client that
connects on the key and writes the curve's first block. Prints the medians and the ratios."""

import statistics
import subprocess
import sys
import time

from Xlib import X, XK
from Xlib.ext import xtest

from x_client import PICTURE, open_display, pid_of, start_program, stop_program, watch_windows

WINDOW_LIMIT = 30.0
# The connection made ahead is awaited this long; a window that makes none is timed all the same.
AHEAD_LIMIT = 5.0
# The curve's 1800 points make about 1400 red pixels; far fewer is no plot.
LEAST_RED_PIXELS = 1000


class Failure(Exception):
    """Why a round cannot be timed."""


def form1_of(connection, pid, deadline):
    """The window named Form1 of that process, once it is mapped."""
    pid_atom = connection.intern_atom("_NET_WM_PID")
    while time.monotonic() < deadline:
        for window in connection.screen().root.query_tree().children:
            try:
                if (window.get_wm_name() == "Form1" and pid_of(window, pid_atom) == pid
                        and window.get_attributes().map_state == X.IsViewable):
                    return window
            except Exception:  # gone meanwhile
                continue
        time.sleep(0.02)
    raise Failure("no Form1 window")


def connected_ahead(pid, deadline):
    """Waits until the sound server lists a client of that process; whether it did in time."""
    while time.monotonic() < deadline:
        clients = subprocess.run(["pactl", "list", "clients"], capture_output=True, text=True)
        if f'application.process.id = "{pid}"' in clients.stdout:
            return True
        time.sleep(0.02)
    return False


def red_pixels(window):
    x, y, width, height = PICTURE
    data = window.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF).data
    return sum(1 for at in range(0, len(data), 4)
               if data[at + 2] > 200 and data[at + 1] < 64 and data[at] < 64)


def press(connection, keysym_name):
    code = connection.keysym_to_keycode(XK.string_to_keysym(keysym_name))
    xtest.fake_input(connection, X.KeyPress, code)
    xtest.fake_input(connection, X.KeyRelease, code)
    connection.sync()


def click_at(connection, window, x, y):
    origin = window.translate_coords(connection.screen().root, 0, 0)
    xtest.fake_input(connection, X.MotionNotify, x=x - origin.x, y=y - origin.y)
    xtest.fake_input(connection, X.ButtonPress, 1)
    xtest.fake_input(connection, X.ButtonRelease, 1)
    connection.sync()


class Probe:
    def __init__(self, program):
        self.process = subprocess.Popen([program, "--serve"], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True, bufsize=1)

    def ask(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline().strip()
        if not answer:
            raise Failure(f"the recorder gave no answer to {command}")
        return answer


def heard_after_h(connection, probe):
    """Milliseconds from H to its first sample."""
    probe.ask("arm")
    asked = time.monotonic_ns()
    press(connection, "h")
    heard = probe.ask("heard")
    if heard == "none":
        raise Failure("H was not heard within two seconds")
    return (int(heard) - asked) / 1e6


def one_round(connection, program, probe):
    child = start_program([program])
    try:
        window = form1_of(connection, child.pid, time.monotonic() + WINDOW_LIMIT)
        ahead = connected_ahead(child.pid, time.monotonic() + AHEAD_LIMIT)
        press(connection, "Return")
        deadline = time.monotonic() + WINDOW_LIMIT
        while red_pixels(window) < LEAST_RED_PIXELS:
            if time.monotonic() > deadline:
                raise Failure("Return drew no picture")
            time.sleep(0.02)
        click_at(connection, window, PICTURE[0] + 300, PICTURE[1] + 250)
        # The click's own repaint is let pass before the key.
        time.sleep(0.2)
        first = heard_after_h(connection, probe)
        # The rest of the curve plays for 4.5 s; a second H stops it and plays it again, so the
        # later sound is timed once it is over.
        later = heard_after_h(connection, probe)
        return first, later, ahead
    finally:
        stop_program(child)


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    program, first_sample, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
    connection = open_display("window-first-sample.py", ["XTEST"])
    if connection is None:
        return 2
    watch_windows(connection)
    probe = Probe(first_sample)
    firsts, laters, references, aheads = [], [], [], 0
    try:
        for _ in range(rounds):
            first, later, ahead = one_round(connection, program, probe)
            firsts.append(first)
            laters.append(later)
            aheads += ahead
            references.append(float(probe.ask("reference")))
    except Failure as problem:
        print(f"window-first-sample.py: {problem}", file=sys.stderr)
        return 1
    first, later, reference = (statistics.median(values)
                               for values in (firsts, laters, references))
    print(f"H to the first sample in the window, medians of {rounds} rounds "
          f"({aheads} connected ahead before the key):")
    print(f"  the window's first H                   {first:7.2f} ms")
    print(f"  the window's next H                    {later:7.2f} ms")
    print(f"  a client connecting on the key         {reference:7.2f} ms")
    print(f"window first H/connect on the key ratio: {first / reference:.3f}  (goal <= 1.2)")
    print(f"window next H/connect on the key ratio:  {later / reference:.3f}  (goal <= 1.2)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
