"""What the benchmark clients of X beside this file share: the display with the extensions they
need, Form1's picture area, and the program under test started on that display and stopped."""

import os
import select
import subprocess
import sys
import time

from Xlib import X, display, error

# PicGraph in Form1's layout, in the window's coordinates: x, y, width, height.
PICTURE = (10, 10, 701, 501)


def overlaps(area, box):
    x, y, width, height = box
    return (area.x < x + width and x < area.x + area.width and area.y < y + height
            and y < area.y + area.height)


def open_display(script, extensions):
    """The display of $DISPLAY with those extensions, or None once the reason is written."""
    try:
        connection = display.Display()
    except (error.DisplayError, error.ConnectionClosedError) as problem:
        print(f"{script}: no X display: {problem}", file=sys.stderr)
        return None
    for extension in extensions:
        if not connection.has_extension(extension):
            print(f"{script}: the X server has no {extension}", file=sys.stderr)
            return None
    return connection


def watch_windows(connection):
    """From now on the root window's children are reported as they come and go."""
    connection.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    connection.sync()


def pid_of(window, pid_atom):
    """The process that says it owns the window, or None."""
    try:
        value = window.get_full_property(pid_atom, X.AnyPropertyType)
    except error.XError:
        return None
    return value.value[0] if value and len(value.value) > 0 else None


def next_event(connection, child, deadline):
    """The next event, or None once the deadline (of time.monotonic) is past or the program has
    ended."""
    while connection.pending_events() == 0:
        left = deadline - time.monotonic()
        if left <= 0 or child.poll() is not None:
            return None
        select.select([connection], [], [], min(left, 0.05))
    return connection.next_event()


def start_program(argv):
    # The window must go to this server, whatever the environment asks of Qt.
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb")
    return subprocess.Popen(argv, env=environment, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def stop_program(child):
    child.terminate()
    try:
        child.wait(timeout=10)
    except subprocess.TimeoutExpired:
        child.kill()
        child.wait()
