"""What the end-to-end scripts' X clients share: opening the display that
$DISPLAY names, closing it again, and how they end on an X error."""

import sys

from Xlib import display, error


def run_on_display(action, doing):
    """Runs action with the display open and returns its exit status, or 2,
    saying why on standard error, when the display cannot be opened or an X
    error ends action while it is doing what `doing` says."""
    try:
        dpy = display.Display()
    except error.DisplayError as failure:
        print(f"cannot open the X display: {failure}", file=sys.stderr)
        return 2
    try:
        return action(dpy)
    except error.XError as failure:
        print(f"X error while {doing}: {failure}", file=sys.stderr)
        return 2
    finally:
        dpy.close()
