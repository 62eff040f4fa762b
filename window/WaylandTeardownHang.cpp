/*
 * Flushes the C streams by hand before _Exit, which skips exit handlers and static destructors.
 */
#include "window/WaylandTeardownHang.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace window {

int endWithoutWaylandTeardown(int status) {
    if (QGuiApplication::platformName().startsWith("wayland")) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

} // namespace window
