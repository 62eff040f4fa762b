#include "window/DisplayReach.h"

#include "window/WaylandProbe.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QList>

#include <xcb/xcb.h>

// Qt ends the process with abort() when no platform plugin starts, and tells why only in its log;
// whether that was for want of a display is asked here of the display servers themselves, by the
// same calls the xcb and Wayland plugins make to reach them.

namespace window {
namespace {

bool xDisplayAnswers() {
    // DISPLAY names the server; xcb_connect always returns a connection, which holds the error.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

// The plugins asked for by name, without their arguments. Unasked, Qt tries Wayland first on a
// Wayland desktop, then X11.
QList<QByteArray> platformsAsked() {
    QList<QByteArray> names;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
            qgetenv("XDG_SESSION_TYPE") == "wayland") {
            names.append("wayland");
        }
        names.append("xcb");
        return names;
    }
    for (const QByteArray& entry : qgetenv("QT_QPA_PLATFORM").split(';')) {
        const QByteArray name = entry.split(':').constFirst().trimmed();
        if (!name.isEmpty()) {
            names.append(name);
        }
    }
    return names;
}

} // namespace

bool noDisplayAnswers() {
    const QList<QByteArray> asked = platformsAsked();
    for (const QByteArray& name : asked) {
        if (name == "xcb") {
            if (xDisplayAnswers()) {
                return false;
            }
        } else if (name.startsWith("wayland")) {
            if (waylandDisplayTakesConnection()) {
                return false;
            }
        } else {
            return false;
        }
    }
    return !asked.isEmpty();
}

namespace {

// Why the window's connection to the X server broke, or 0 while it holds or on another platform.
int xConnectionError() {
    const auto* x11 = qGuiApp != nullptr
                          ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                          : nullptr;
    return x11 != nullptr && x11->connection() != nullptr
               ? xcb_connection_has_error(x11->connection())
               : 0;
}

} // namespace

bool xConnectionBroke() {
    return xConnectionError() != 0;
}

bool xConnectionOutOfMemory() {
    // libxcb shuts the connection so when it finds no memory for what the server sent.
    return xConnectionError() == XCB_CONN_CLOSED_MEM_INSUFFICIENT;
}

bool waylandCompositorGone() {
    if (!QGuiApplication::platformName().startsWith("wayland")) {
        return false;
    }
    // A socket may still take connections after its compositor died, held open by a client the
    // compositor started: only an answer to a round trip, within a moment, shows it alive.
    constexpr int answerMilliseconds = 500;
    return !waylandDisplayAnswersRoundTrip(answerMilliseconds);
}

} // namespace window
