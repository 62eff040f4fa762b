#include "window/DisplayWatch.h"

#include "platform/Translation.h"
#include "window/UnhandledErrors.h"
#include "window/WindowText.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace window {
namespace {

// Only X11 tells a client that its window was destroyed by someone else; under Wayland a surface
// belongs to its client alone.
class DestroyedWindowFilter final : public QAbstractNativeEventFilter {
  public:
    DestroyedWindowFilter(const QWidget& window, const platform::ApplicationIdentity& identity)
        : window_(window), identity_(identity) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY || !window_.isVisible()) {
            return false;
        }
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        if (destroyed->window == xcb_window_t(window_.winId())) {
            exitWithProblemLine(
                identity_.name,
                windowText(platform::translated("the window was destroyed by another program")));
        }
        return false;
    }

  private:
    const QWidget& window_;
    const platform::ApplicationIdentity& identity_;
};

} // namespace

void endWhenWindowIsDestroyed(const QWidget& window,
                              const platform::ApplicationIdentity& identity) {
    // Lives as long as the application, which removes it when it ends.
    auto* filter = new DestroyedWindowFilter(window, identity);
    QCoreApplication::instance()->installNativeEventFilter(filter);
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [filter] {
        QCoreApplication::instance()->removeNativeEventFilter(filter);
        delete filter;
    });
}

} // namespace window
