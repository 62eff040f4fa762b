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

from Xlib import X, display, error
from Xlib.protocol import event


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    try:
        window_id = int(argv[1], 0)
    except ValueError:
        print(f"not a window id: {argv[1]!r}", file=sys.stderr)
        return 2

    try:
        dpy = display.Display()
    except error.DisplayError as failure:
        print(f"cannot open the X display: {failure}", file=sys.stderr)
        return 2

    try:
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
    except error.XError as failure:
        print(f"X error while sending WM_DELETE_WINDOW: {failure}", file=sys.stderr)
        return 2
    finally:
        dpy.close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
