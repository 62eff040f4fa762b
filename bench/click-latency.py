#!/usr/bin/env python3
"""Starts a program with Form1's layout under X, clicks its button and prints how long each click
takes to reach the picture on the screen.

Usage: click-latency.py PROGRAM plot|mark REPEATS   (uses $DISPLAY)

The window must be mapped and painted, with a white picture, before the first click. A click is a
press and a release of the first mouse button on the button, sent through XTEST; the press is let
show before the release is sent, so that only what the click itself does is timed. The time runs
from sending the release to the server's first DamageNotify for the window whose area overlaps
the picture, and the next click waits until the window has stopped changing. After each click
the picture is read back: for plot, some red pixels must be in it; for mark, it must be white
but for the square MARK, which is red after an odd click and blue after an even one.

Prints "first SECONDS" for the first click, then "repeat SECONDS" for each of REPEATS more. Exits
1 when the program fails to show its window, a click does not reach the picture or the picture
is wrong, 2 on a usage or X error.
"""

import re
import select
import sys
import time

from Xlib import X, error
from Xlib.ext import damage, xtest

from x_client import (PICTURE, next_event, open_display, overlaps, pid_of, start_program,
                      stop_program, watch_windows)

WINDOW_LIMIT = 30.0
CLICK_LIMIT = 5.0
PRESS_LIMIT = 1.0
# The window's own first painting is over once it has not changed for this long.
SETTLED = 0.25
# Between the steps of a click: long enough for a repaint already under way to reach the server.
QUIET = 0.03

# In the picture's coordinates.
MARK = (345, 245, 10, 10)
BUTTON = (288, 536, 169, 25)
WHITE = 0xFFFFFF
RED = 0xFF0000
BLUE = 0x0000FF
# The curve's 1800 points make about 1400 red pixels; far fewer is no plot.
LEAST_RED_PIXELS = 1000


class Failure(Exception):
    """Why a run cannot be timed: the program or its picture did not do what a click asks."""


class Window:
    """The program's window, the damage the server reports on it, and its pixels."""

    def __init__(self, connection, window):
        self.connection = connection
        self.window = window
        connection.damage_query_version()
        self.damage_code = connection.extension_event.DamageNotify
        self.damage = window.damage_create(damage.DamageReportRawRectangles)
        origin = window.translate_coords(connection.screen().root, 0, 0)
        self.origin = (-origin.x, -origin.y)
        self.check_pixel_layout()

    def check_pixel_layout(self):
        geometry = self.window.get_geometry()
        formats = [f for f in self.connection.display.info.pixmap_formats
                   if f.depth == geometry.depth]
        if (geometry.depth != 24 or not formats or formats[0].bits_per_pixel != 32
                or self.connection.display.info.image_byte_order != X.LSBFirst):
            raise Failure("the screen is not 24 bits a pixel in 32, low byte first")

    def next_damage(self, deadline):
        """The next damage done to the window, or None once the deadline has passed."""
        while True:
            while self.connection.pending_events() == 0:
                left = deadline - time.monotonic()
                if left <= 0:
                    return None
                select.select([self.connection], [], [], left)
            event = self.connection.next_event()
            if event.type == self.damage_code and event.damage == self.damage:
                return event

    def wait_for_damage(self, box, limit):
        """Whether damage overlapping box came within limit seconds."""
        deadline = time.monotonic() + limit
        while True:
            event = self.next_damage(deadline)
            if event is None:
                return False
            if overlaps(event.area, box):
                return True

    def settle(self, quiet, limit):
        """Waits until nothing has been drawn for quiet seconds; False when limit comes first."""
        end = time.monotonic() + limit
        while True:
            now = time.monotonic()
            if now >= end:
                return False
            if self.next_damage(min(now + quiet, end)) is None:
                return time.monotonic() < end

    def picture_pixels(self):
        """The picture's pixels as bytes, blue, green, red and a pad byte to a pixel."""
        x, y, width, height = PICTURE
        return self.window.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF).data

    def send(self, event_type, detail=0, x=0, y=0):
        xtest.fake_input(self.connection, event_type, detail, x=x, y=y)
        self.connection.flush()


def all_of_colour(pixels, colour):
    count = len(pixels) // 4
    return all(pixels[channel::4] == bytes([(colour >> (8 * channel)) & 0xFF]) * count
               for channel in range(3))


def marked(pixels, colour):
    """Whether the picture is white but for the square MARK in colour."""
    stride = PICTURE[2] * 4
    x, y, width, height = MARK
    for row in range(PICTURE[3]):
        line = pixels[row * stride:(row + 1) * stride]
        if not y <= row < y + height:
            if not all_of_colour(line, WHITE):
                return False
        elif not (all_of_colour(line[:x * 4], WHITE)
                  and all_of_colour(line[x * 4:(x + width) * 4], colour)
                  and all_of_colour(line[(x + width) * 4:], WHITE)):
            return False
    return True


def red_pixel_count(pixels):
    # A red pixel's first three bytes cannot be hidden by a match that starts inside another.
    return sum(1 for match in re.finditer(b"\x00\x00\xff", pixels) if match.start() % 4 == 0)


def check_picture(window, kind, clicks):
    pixels = window.picture_pixels()
    if clicks == 0:
        if not all_of_colour(pixels, WHITE):
            raise Failure("the picture is not white before the first click")
    elif kind == "plot":
        found = red_pixel_count(pixels)
        if found < LEAST_RED_PIXELS:
            raise Failure(f"{found} red pixels in the picture after click {clicks}")
    elif not marked(pixels, RED if clicks % 2 == 1 else BLUE):
        raise Failure(f"the picture is not white with the square of click {clicks}")


def click(window):
    """Clicks the button and returns the seconds from the release to the picture changing."""
    window.send(X.ButtonPress, 1)
    # A style that does not show the press leaves nothing to wait for, hence no error.
    window.wait_for_damage(BUTTON, PRESS_LIMIT)
    window.settle(QUIET, CLICK_LIMIT)
    start = time.monotonic()
    window.send(X.ButtonRelease, 1)
    if not window.wait_for_damage(PICTURE, CLICK_LIMIT):
        raise Failure(f"a click did not reach the picture in {CLICK_LIMIT:.0f} s")
    seconds = time.monotonic() - start
    if not window.settle(QUIET, CLICK_LIMIT):
        raise Failure("the window went on changing after a click")
    return seconds


def wait_for_map(connection, child):
    pid_atom = connection.intern_atom("_NET_WM_PID")
    deadline = time.monotonic() + WINDOW_LIMIT
    while True:
        event = next_event(connection, child, deadline)
        if event is None:
            raise Failure("the program mapped no window")
        if event.type == X.MapNotify and pid_of(event.window, pid_atom) == child.pid:
            return event.window


def show_window(connection, child, kind):
    window = Window(connection, wait_for_map(connection, child))
    deadline = time.monotonic() + WINDOW_LIMIT
    while True:
        if not window.settle(SETTLED, WINDOW_LIMIT):
            raise Failure("the window kept changing after it was mapped")
        try:
            check_picture(window, kind, 0)
            break
        except Failure:
            if time.monotonic() > deadline:
                raise
    # Hovering changes the button's look; that too is over before the first click.
    x, y, width, height = BUTTON
    window.send(X.MotionNotify, x=window.origin[0] + x + width // 2,
                y=window.origin[1] + y + height // 2)
    window.settle(SETTLED, WINDOW_LIMIT)
    return window


def measure(connection, child, kind, repeats):
    window = show_window(connection, child, kind)
    for clicks in range(1, repeats + 2):
        seconds = click(window)
        check_picture(window, kind, clicks)
        print(f"{'first' if clicks == 1 else 'repeat'} {seconds:.6f}", flush=True)


def main(argv):
    if len(argv) != 4 or argv[2] not in ("plot", "mark") or not argv[3].isdigit():
        print(__doc__.strip().splitlines()[3], file=sys.stderr)
        return 2
    connection = open_display("click-latency.py", ["DAMAGE", "XTEST"])
    if connection is None:
        return 2
    watch_windows(connection)
    child = start_program([argv[1]])
    try:
        measure(connection, child, argv[2], int(argv[3]))
    except Failure as failure:
        print(f"click-latency.py: {argv[1]}: {failure}", file=sys.stderr)
        return 1
    except error.XError as problem:
        print(f"click-latency.py: X error: {problem}", file=sys.stderr)
        return 2
    finally:
        stop_program(child)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
