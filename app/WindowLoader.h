#pragma once

namespace app {

// Loads the window's module and runs the window in it. Returns the exit status once the window has
// closed, or 1 with one line on standard error when the module cannot be loaded.
int runWindow(int& argc, char* argv[]);

} // namespace app
