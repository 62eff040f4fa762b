#pragma once

namespace window {

// Asks the Wayland compositor that WAYLAND_DISPLAY names through libwayland-client, opened only
// here and only when asked, so that a window on X11 never maps it (nor libffi with it).

// Whether the compositor takes a connection. False also when the library cannot be opened.
bool waylandDisplayTakesConnection();

// Whether the compositor answers a round trip on a new connection within the time given. False
// also when the library cannot be opened.
bool waylandDisplayAnswersRoundTrip(int milliseconds);

} // namespace window
