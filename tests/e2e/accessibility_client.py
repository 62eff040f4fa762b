#!/usr/bin/env python3
"""Looks at plotgraph through AT-SPI, as a screen reader does, and presses
its button there.

Usage: accessibility_client.py APPLICATION_NAME SECONDS [WINDOW READOUT...]

Waits up to SECONDS for the application to appear on the accessibility
bus, then checks its window Form1, the button "График" and the drawing area
"Graph": the area's description is empty before the button is pressed,
pressing the button through its AT-SPI action sends a description-changed
event, and the description then tells what the picture shows; a second
press, which draws the same picture, sends none. Given the X window and the
readouts of the first, the second and the last sample, it then focuses the
window, moves the focus to the area with Tab and traces the curve with Right,
Right and End, each of which must give the focus to a point inside the area
named by that sample's readout, which a screen reader speaks as it would any
focus change. Prints one line a check; exits 0 when all pass, 1 at the first
that fails, 2 on a usage error.
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

FORM_NAME = "Form1"
BUTTON_NAME = "\u0413\u0440\u0430\u0444\u0438\u043a"  # График
GRAPH_NAME = "Graph"
DRAWN_WORDS = ("y = 3 cos", "from -9 to 9")
DESCRIPTION_CHANGED = "object:property-change:accessible-description"


class CheckFailed(Exception):
    pass


def say(text):
    print(f"[at-spi] {text}", flush=True)


def find_application(name, seconds):
    """The application called name on the desktop, waiting for it to come."""
    deadline = time.monotonic() + seconds
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        found = [app for app in desktop if app is not None and app.name == name]
        if len(found) == 1:
            return found[0]
        if len(found) > 1:
            raise CheckFailed(f"{len(found)} applications are called {name!r}")
        if time.monotonic() >= deadline:
            present = [app.name for app in desktop if app is not None]
            raise CheckFailed(f"no application {name!r} within {seconds} s "
                              f"(present: {present})")
        time.sleep(0.1)


def descendants(accessible):
    for child in accessible:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def only(accessibles, what):
    if len(accessibles) != 1:
        raise CheckFailed(f"expected one {what}, found {len(accessibles)}")
    return accessibles[0]


def role_name(accessible):
    return accessible.getRoleName()


def press_action(button):
    """The index of the button's press (or click) action."""
    try:
        actions = button.queryAction()
    except NotImplementedError:
        raise CheckFailed(f"button {BUTTON_NAME!r} has no actions") from None
    names = [actions.getName(i) for i in range(actions.nActions)]
    for index, action in enumerate(names):
        if action.lower() in ("press", "click"):
            return actions, index
    raise CheckFailed(f"button {BUTTON_NAME!r} has no press action (has {names})")


def events_after(action, event_type, seconds, is_last):
    """Runs action, then collects the events of event_type that come from an
    accessible until is_last holds for one or seconds pass; returns them."""
    events = []
    loop = GLib.MainLoop()

    def on_event(event):
        if event.source is not None:
            events.append(event)
            if is_last(event):
                loop.quit()

    def act():
        action()
        return GLib.SOURCE_REMOVE

    pyatspi.Registry.registerEventListener(on_event, event_type)
    try:
        GLib.idle_add(act)
        GLib.timeout_add(int(seconds * 1000), loop.quit)
        loop.run()
    finally:
        pyatspi.Registry.deregisterEventListener(on_event, event_type)
    return events


def press_and_wait_for_description(actions, index, graph, seconds):
    """Presses the button and returns the description-changed events of
    graph that arrive within seconds."""
    def press():
        if not actions.doAction(index):
            say("the press action reported failure")

    def of_graph(event):
        return event.source.name == GRAPH_NAME

    return [event for event in events_after(press, DESCRIPTION_CHANGED, seconds, of_graph)
            if of_graph(event)]


FOCUSED = "object:state-changed:focused"


def focused_after(action, seconds, wanted):
    """Runs action and collects what gains the focus until one is named
    wanted or seconds pass; returns the names and the one wanted, or None."""
    gained = [event.source for event in events_after(
        action, FOCUSED, seconds,
        lambda event: event.detail1 == 1 and event.source.name == wanted)
        if event.detail1 == 1]
    names = [accessible.name for accessible in gained]
    return names, next((a for a in gained if a.name == wanted), None)


def focused(accessible):
    accessible.clearCache()
    return accessible.getState().contains(pyatspi.STATE_FOCUSED)


def x_focus():
    """The X window that holds the keyboard focus, as xdotool names it."""
    return subprocess.run(["xdotool", "getwindowfocus"], capture_output=True,
                          text=True).stdout.strip()


def press_in(window, accessible, key, seconds):
    """Presses key on the X server's keyboard (XTEST), as a keyboard does,
    once the X window holds the keyboard focus and accessible is focused in
    it, so that the key reaches what it is meant for."""
    deadline = time.monotonic() + seconds
    while not (x_focus() == window and focused(accessible)):
        if time.monotonic() >= deadline:
            raise CheckFailed(f"{accessible.name!r} did not hold the focus within "
                              f"{seconds} s (X focus: {x_focus()!r}, window {window})")
        time.sleep(0.05)
    subprocess.run(["xdotool", "key", key], check=True)


def trace_with_keys(button, graph, window, readouts, seconds):
    """Tabs to the area and steps through the curve, each step spoken."""
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    press_in(window, button, "Tab", seconds)
    deadline = time.monotonic() + seconds
    while not focused(graph):
        if time.monotonic() >= deadline:
            raise CheckFailed(f"Tab did not move the focus to {GRAPH_NAME!r}")
        time.sleep(0.05)
    say(f"Tab moved the focus to {GRAPH_NAME!r}")
    holder = graph
    for key, wanted in zip(("Right", "Right", "End"), readouts):
        texts, holder = focused_after(
            lambda: press_in(window, holder, key, seconds), seconds, wanted)
        if holder is None:
            raise CheckFailed(f"{key} focused nothing named {wanted!r} within "
                              f"{seconds} s (focused: {texts})")
        say(f"{key} focused the point {wanted!r}")


def check(application_name, seconds, window=None, readouts=()):
    application = find_application(application_name, seconds)
    say(f"application {application_name!r} is on the desktop")

    form = only([child for child in application
                 if child is not None and child.name == FORM_NAME],
                f"top-level {FORM_NAME!r}")
    if form.getRole() not in (pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW):
        raise CheckFailed(f"{FORM_NAME!r} has role {role_name(form)!r}, "
                          "expected frame or window")
    say(f"{FORM_NAME!r} is a {role_name(form)}")

    inside = list(descendants(form))
    button = only([a for a in inside if a.name == BUTTON_NAME],
                  f"control named {BUTTON_NAME!r}")
    if button.getRole() != pyatspi.ROLE_PUSH_BUTTON:
        raise CheckFailed(f"{BUTTON_NAME!r} has role {role_name(button)!r}, "
                          "expected push button")
    actions, index = press_action(button)
    say(f"{BUTTON_NAME!r} is a push button with the action "
        f"{actions.getName(index)!r}")

    graph = only([a for a in inside if a.name == GRAPH_NAME],
                 f"control named {GRAPH_NAME!r}")
    if graph.description != "":
        raise CheckFailed(f"{GRAPH_NAME!r} is described as "
                          f"{graph.description!r} before any press")
    say(f"{GRAPH_NAME!r} ({role_name(graph)}) has no description yet")

    events = press_and_wait_for_description(actions, index, graph, seconds)
    if not events:
        graph.clearCache()
        raise CheckFailed(f"no {DESCRIPTION_CHANGED} event for {GRAPH_NAME!r} "
                          f"within {seconds} s of the press (description "
                          f"now {graph.description!r})")
    described = graph.description
    missing = [words for words in DRAWN_WORDS if words not in described]
    if missing:
        raise CheckFailed(f"after the press {GRAPH_NAME!r} is described as "
                          f"{described!r}, without {missing}")
    say(f"the press changed the description to {described!r}")

    # A listening screen reader pays for every event; the same picture again
    # must not send one. A second wait of a second is long enough for the
    # first press's event above to have come well within it.
    events = press_and_wait_for_description(actions, index, graph, 1.0)
    if events:
        raise CheckFailed(f"a second press sent {len(events)} "
                          f"{DESCRIPTION_CHANGED} events for the same picture")
    say("a second press left the description as it was, untold")

    if window is not None:
        trace_with_keys(button, graph, window, readouts, seconds)


def main(argv):
    if len(argv) not in (3, 7):
        print(__doc__.strip().splitlines()[3], file=sys.stderr)
        return 2
    try:
        check(argv[1], float(argv[2]), *(argv[3:4] + [argv[4:]] if argv[3:] else []))
    except CheckFailed as failure:
        print(f"[at-spi] FAILED: {failure}", file=sys.stderr, flush=True)
        return 1
    except GLib.GError as failure:
        print(f"[at-spi] FAILED: AT-SPI error: {failure}", file=sys.stderr,
              flush=True)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
