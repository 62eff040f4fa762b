#!/usr/bin/env python3
"""Prints the name of the window manager that manages the X screen.

Usage: window_manager_name.py   (uses $DISPLAY)

A window manager that follows the Extended Window Manager Hints announces
itself once it manages the screen: the root window's
_NET_SUPPORTING_WM_CHECK names a window of its own, and that window carries
the same property and the manager's _NET_WM_NAME. Exits 0 with the name
printed once that is so, 1 while no window manager has announced itself,
2 on an X error.
"""

import sys

from Xlib import X, display, error


def checked_window(dpy, owner):
    """The window that owner's _NET_SUPPORTING_WM_CHECK names, or None."""
    check = dpy.intern_atom("_NET_SUPPORTING_WM_CHECK")
    reply = owner.get_full_property(check, X.AnyPropertyType)
    if reply is None or len(reply.value) != 1:
        return None
    return dpy.create_resource_object("window", reply.value[0])


def main():
    try:
        dpy = display.Display()
    except error.DisplayError as failure:
        print(f"cannot open the X display: {failure}", file=sys.stderr)
        return 2
    try:
        root = dpy.screen().root
        support = checked_window(dpy, root)
        # A manager that died leaves the property on the root behind; its
        # own window then no longer exists or no longer points at itself.
        if support is None or checked_window(dpy, support) != support:
            return 1
        name = support.get_full_property(dpy.intern_atom("_NET_WM_NAME"),
                                         dpy.intern_atom("UTF8_STRING"))
        print(name.value.decode("utf-8", "replace") if name else "")
        return 0
    except error.BadWindow:
        return 1
    except error.XError as failure:
        print(f"X error while looking for the window manager: {failure}",
              file=sys.stderr)
        return 2
    finally:
        dpy.close()


if __name__ == "__main__":
    sys.exit(main())
