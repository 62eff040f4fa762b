#include "platform/DrawingArea.h"
#include "platform/Window.h"

// The interfaces' destructors are their key functions: defined here once, their vtables and type
// information are in the core library alone, not copied into every program and module that uses
// them.

namespace platform {

DrawingArea::~DrawingArea() = default;

Window::~Window() = default;

} // namespace platform
