#pragma once

namespace window {

// Ends the process with status once the window has closed, without taking Qt down first, where
// that teardown can hang: after keyboard input, Qt 6.4.2's Wayland plugin (Debian 12) may wait for
// ever there for its event thread, which waits in turn for a read the main thread never makes (a
// bare Qt Widgets window hangs alike, about one close in five under sway). The window is gone by
// then and nothing is left to write but the buffers. Elsewhere gives status back for a normal end.
// tests/window/LibraryWorkaroundsTest.cpp fails on another Qt, to see whether this can go.
int endWithoutWaylandTeardown(int status);

} // namespace window
