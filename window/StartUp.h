#pragma once

#include "platform/ProjectDescription.h"

namespace window {

// Brings up the program: the application, its identity, the start-up form shown where the window
// system places new windows, and the event loop. Returns the exit status once the last window has
// closed: 0 for a normal close, 1 when no display could be reached.
int startUp(const platform::ProjectDescription& project, int& argc, char** argv);

// Sets the application's name, version, desktop file name and window icon.
void applyIdentity(const platform::ApplicationIdentity& identity);

} // namespace window
