#pragma once

#include <functional>

class QWidget;

namespace platform {

// Runs an event handler. An error it raises is the platform's to handle: it is written as one line
// to standard error and shown in a modal message box over the window; what was drawn stays and the
// program goes on, so that no error ever crosses the event loop.
void deliverEvent(QWidget* window, const std::function<void()>& handler);

} // namespace platform
