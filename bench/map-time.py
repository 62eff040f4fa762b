#!/usr/bin/env python3
"""Starts a program under X and prints the seconds until its first window is mapped, and until
the picture area of Form1's layout in that window is first painted.

Usage: map-time.py [--objects FILE] PROGRAM [ARGUMENT...]   (uses $DISPLAY)

The root window's events are watched from before the start, so the map time is that of the
server's MapNotify for a window whose _NET_WM_PID is the program's, with no polling in between.
Every top-level window gets a damage object as soon as it is created, before it can be drawn on,
so the paint time is that of the first DamageNotify of the mapped window over the picture's
rectangle. Prints "MAP PAINT" in seconds. With --objects, the shared objects the program has
mapped at that paint (from /proc/PID/maps) are written to FILE, one file name a line. The program
is then asked to stop. Exits 1 when it ends or takes 30 s without mapping and painting a window,
2 on a usage or X error.
"""

import os
import sys
import time

from Xlib import X
from Xlib.ext import damage

from x_client import (PICTURE, next_event, open_display, overlaps, pid_of, start_program,
                      stop_program, watch_windows)

TIME_LIMIT = 30.0


def wait_for_map_and_paint(connection, child, start):
    """(map, paint) in seconds from start, or None."""
    pid_atom = connection.intern_atom("_NET_WM_PID")
    damage_code = connection.extension_event.DamageNotify
    damages = {}
    mapped_window, mapped = None, None
    while True:
        event = next_event(connection, child, start + TIME_LIMIT)
        if event is None:
            return None
        if event.type == X.CreateNotify:
            damages[event.window.id] = event.window.damage_create(
                damage.DamageReportRawRectangles)
        elif event.type == X.MapNotify and mapped_window is None:
            now = time.monotonic()
            if pid_of(event.window, pid_atom) == child.pid:
                mapped_window, mapped = event.window.id, now - start
        elif (event.type == damage_code and mapped_window is not None
              and event.drawable.id == mapped_window and overlaps(event.area, PICTURE)):
            return mapped, time.monotonic() - start


def mapped_objects(pid):
    """The file names of the shared objects the process maps, sorted."""
    names = set()
    with open(f"/proc/{pid}/maps", encoding="utf-8", errors="replace") as maps:
        for line in maps:
            fields = line.split(maxsplit=5)
            if len(fields) == 6 and ".so" in os.path.basename(fields[5]):
                names.add(os.path.basename(fields[5].strip()))
    return sorted(names)


def main(argv):
    objects_file = None
    if len(argv) > 2 and argv[1] == "--objects":
        objects_file = argv[2]
        argv = argv[:1] + argv[3:]
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    connection = open_display("map-time.py", ["DAMAGE"])
    if connection is None:
        return 2
    connection.damage_query_version()
    watch_windows(connection)
    start = time.monotonic()
    child = start_program(argv[1:])
    try:
        seconds = wait_for_map_and_paint(connection, child, start)
        if seconds is not None and objects_file is not None:
            with open(objects_file, "w", encoding="utf-8") as out:
                out.writelines(name + "\n" for name in mapped_objects(child.pid))
    finally:
        stop_program(child)
    if seconds is None:
        print(f"map-time.py: {argv[1]} mapped and painted no window", file=sys.stderr)
        return 1
    print(f"{seconds[0]:.6f} {seconds[1]:.6f}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
