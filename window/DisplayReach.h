#pragma once

namespace window {

// Whether none of the display servers that the platform plugins Qt was asked for would use
// (QT_QPA_PLATFORM, or Qt's own choice of X11 and Wayland when it is not set) accepts a
// connection. False when a plugin that needs no display server is asked for.
bool noDisplayAnswers();

// Whether the window's connection to the X server has broken. False on any other platform.
bool xConnectionBroke();

// Whether it broke because memory ran out in this process, with the X server still there.
bool xConnectionOutOfMemory();

// Whether the window's Wayland compositor has gone: it no longer answers a new connection within
// half a second. False on any other platform.
bool waylandCompositorGone();

} // namespace window
