#include "window/Form1.h"
#include "window/StartUp.h"

// The window's entry, looked up by name once the program has loaded this module. Returns the exit
// status once the window has closed.
extern "C" __attribute__((visibility("default"))) int plotgraphRunWindow(int* argc, char** argv) {
    return window::startUp(plotgraphProject(), *argc, argv);
}
