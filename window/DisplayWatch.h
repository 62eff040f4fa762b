#pragma once

#include "platform/ProjectDescription.h"

class QWidget;

namespace window {

// Ends the program with one line and status 1 when the window system takes the window away
// without closing it (another client destroyed it), so that no process is left with no window.
void endWhenWindowIsDestroyed(const QWidget& window, const platform::ApplicationIdentity& identity);

} // namespace window
