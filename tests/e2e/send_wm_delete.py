#!/usr/bin/env python3
"""Asks an X window to close, as a window manager's close button would.

Usage: send_wm_delete.py WINDOW_ID   (decimal or 0x-prefixed; uses $DISPLAY)

Sends a WM_PROTOCOLS ClientMessage carrying WM_DELETE_WINDOW to the window.
xdotool can only destroy a window, which skips the program's own close path,
and there is no window manager under Xvfb to do this for us.
Exits 0 once the message is sent, 1 if the window does not take part in the
WM_DELETE_WINDOW protocol (it could then not be closed by a window manager
either), 2 on a usage or X error.
"""

import sys

from Xlib import X
from Xlib.protocol import event

# The scripts run from the source folder, which is to keep no compiled copy of
# the module they share.
sys.dont_write_bytecode = True
from x_display import run_on_display  # noqa: E402


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    try:
        window_id = int(argv[1], 0)
    except ValueError:
        print(f"not a window id: {argv[1]!r}", file=sys.stderr)
        return 2
    return run_on_display(lambda dpy: send_delete(dpy, window_id),
                          "sending WM_DELETE_WINDOW")


def send_delete(dpy, window_id):
    """Sends WM_DELETE_WINDOW to the window; 1 when it does not take it."""
    window = dpy.create_resource_object("window", window_id)
    wm_protocols = dpy.intern_atom("WM_PROTOCOLS")
    wm_delete_window = dpy.intern_atom("WM_DELETE_WINDOW")

    # A window manager only sends the message to windows that ask for it.
    protocols = window.get_wm_protocols() or []
    if wm_delete_window not in protocols:
        print("the window does not list WM_DELETE_WINDOW in WM_PROTOCOLS",
              file=sys.stderr)
        return 1

    message = event.ClientMessage(
        window=window,
        client_type=wm_protocols,
        data=(32, [wm_delete_window, X.CurrentTime, 0, 0, 0]),
    )
    window.send_event(message, event_mask=X.NoEventMask)
    # sync rather than flush: an error for a bad window shows up here.
    dpy.sync()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
