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
import select
import subprocess
import sys
import time

from Xlib import X, display, error
from Xlib.ext import damage

TIME_LIMIT = 30.0
# PicGraph in Form1's layout, in the window's coordinates: x, y, width, height.
PICTURE = (10, 10, 701, 501)


def overlaps(area, box):
    x, y, width, height = box
    return (area.x < x + width and x < area.x + area.width and area.y < y + height
            and y < area.y + area.height)


def pid_of(window, pid_atom):
    try:
        value = window.get_full_property(pid_atom, X.AnyPropertyType)
    except error.XError:
        return None
    return value.value[0] if value and len(value.value) > 0 else None


def next_event(connection, child, start):
    """The next event, or None once the time is up or the program has ended."""
    while connection.pending_events() == 0:
        left = start + TIME_LIMIT - time.monotonic()
        if left <= 0 or child.poll() is not None:
            return None
        select.select([connection], [], [], min(left, 0.05))
    return connection.next_event()


def wait_for_map_and_paint(connection, child, start):
    """(map, paint) in seconds from start, or None."""
    pid_atom = connection.intern_atom("_NET_WM_PID")
    damage_code = connection.extension_event.DamageNotify
    damages = {}
    mapped_window, mapped = None, None
    while True:
        event = next_event(connection, child, start)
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
    try:
        connection = display.Display()
    except (error.DisplayError, error.ConnectionClosedError) as problem:
        print(f"map-time.py: no X display: {problem}", file=sys.stderr)
        return 2
    if not connection.has_extension("DAMAGE"):
        print("map-time.py: the X server has no DAMAGE", file=sys.stderr)
        return 2
    connection.damage_query_version()
    connection.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    connection.sync()
    # The window must go to this server, whatever the environment asks of Qt.
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb")
    start = time.monotonic()
    child = subprocess.Popen(argv[1:], env=environment, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        seconds = wait_for_map_and_paint(connection, child, start)
        if seconds is not None and objects_file is not None:
            with open(objects_file, "w", encoding="utf-8") as out:
                out.writelines(name + "\n" for name in mapped_objects(child.pid))
    finally:
        child.terminate()
        try:
            child.wait(timeout=10)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()
    if seconds is None:
        print(f"map-time.py: {argv[1]} mapped and painted no window", file=sys.stderr)
        return 1
    print(f"{seconds[0]:.6f} {seconds[1]:.6f}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
