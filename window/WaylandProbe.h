#pragma once

namespace window {

// Asks the Wayland compositor that WAYLAND_DISPLAY names (in XDG_RUNTIME_DIR, or wayland-0 there),
// as libwayland-client finds it, without that library: linked, it would be mapped at every start
// of the window for two checks that run only when the display fails, and opened on demand it would
// be a second way of opening libraries beside the module loader. The two requests below are all
// of the protocol that is needed.

// Whether the compositor takes a connection; true also where the compositor handed over a
// connected socket (WAYLAND_SOCKET).
bool waylandDisplayTakesConnection();

// Whether the compositor answers a round trip (wl_display.sync) on a new connection within the
// time given; true also where it handed over a connected socket, which is not to be used here.
bool waylandDisplayAnswersRoundTrip(int milliseconds);

} // namespace window
