#!/usr/bin/env python3
"""Starts a program under X and prints the seconds until its first window is mapped.

Usage: map-time.py PROGRAM [ARGUMENT...]   (uses $DISPLAY)

The root window's map events are watched from before the start, so the time is that of the
server's MapNotify for a window whose _NET_WM_PID is the program's, with no polling in between.
The program is then asked to stop. Exits 1 when it ends or takes 30 s without mapping a window,
2 on a usage or X error.
"""

import os
import select
import subprocess
import sys
import time

from Xlib import X, display, error

TIME_LIMIT = 30.0


def pid_of(window, pid_atom):
    try:
        value = window.get_full_property(pid_atom, X.AnyPropertyType)
    except error.XError:
        return None
    return value.value[0] if value and len(value.value) > 0 else None


def wait_for_map(connection, child, start):
    pid_atom = connection.intern_atom("_NET_WM_PID")
    while True:
        while connection.pending_events() == 0:
            left = start + TIME_LIMIT - time.monotonic()
            if left <= 0 or child.poll() is not None:
                return None
            select.select([connection], [], [], min(left, 0.05))
        event = connection.next_event()
        if event.type == X.MapNotify:
            mapped = time.monotonic()
            if pid_of(event.window, pid_atom) == child.pid:
                return mapped - start


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    try:
        connection = display.Display()
    except (error.DisplayError, error.ConnectionClosedError) as problem:
        print(f"map-time.py: no X display: {problem}", file=sys.stderr)
        return 2
    connection.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    connection.sync()
    # The window must go to this server, whatever the environment asks of Qt.
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb")
    start = time.monotonic()
    child = subprocess.Popen(argv[1:], env=environment, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        seconds = wait_for_map(connection, child, start)
    finally:
        child.terminate()
        try:
            child.wait(timeout=10)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()
    if seconds is None:
        print(f"map-time.py: {argv[1]} mapped no window", file=sys.stderr)
        return 1
    print(f"{seconds:.6f}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
