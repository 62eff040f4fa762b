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

from Xlib import X, error

# The scripts run from the source folder, which is to keep no compiled copy of
# the module they share.
sys.dont_write_bytecode = True
from x_display import run_on_display  # noqa: E402


def checked_window(dpy, owner):
    """The window that owner's _NET_SUPPORTING_WM_CHECK names, or None."""
    check = dpy.intern_atom("_NET_SUPPORTING_WM_CHECK")
    reply = owner.get_full_property(check, X.AnyPropertyType)
    if reply is None or len(reply.value) != 1:
        return None
    return dpy.create_resource_object("window", reply.value[0])


def print_manager_name(dpy):
    """Prints the manager's name; 1 while none has announced itself."""
    try:
        support = checked_window(dpy, dpy.screen().root)
        # A manager that died leaves the property on the root behind; its
        # own window then no longer exists or no longer points at itself.
        if support is None or checked_window(dpy, support) != support:
            return 1
        name = support.get_full_property(dpy.intern_atom("_NET_WM_NAME"),
                                         dpy.intern_atom("UTF8_STRING"))
    except error.BadWindow:
        return 1
    print(name.value.decode("utf-8", "replace") if name else "")
    return 0


def main():
    return run_on_display(print_manager_name,
                          "looking for the window manager")


if __name__ == "__main__":
    sys.exit(main())
