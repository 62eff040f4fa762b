#include "window/ScreenFollower.h"

#include "window/PictureBox.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace platform {

ScreenFollower::ScreenFollower(QWidget& window, QSize layoutSize)
    : QObject(&window), window_(window), layoutSize_(layoutSize) {
    window.installEventFilter(this);
    watch(window.screen());
    follow();
}

bool ScreenFollower::eventFilter(QObject* watched, QEvent* event) {
    // Qt sends a window and each of its widgets ScreenChangeInternal when the window is moved to
    // another screen; from Qt 6.6 on, a change of ratio on the same screen has an event of its own.
    const bool screenChanged = event->type() == QEvent::ScreenChangeInternal;
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    const bool ratioChanged = event->type() == QEvent::DevicePixelRatioChange;
#else
    const bool ratioChanged = false;
#endif
    if (watched == &window_ && (screenChanged || ratioChanged)) {
        watch(window_.screen());
        follow();
    }
    return QObject::eventFilter(watched, event);
}

// Before Qt 6.6 a screen whose scale changes tells only through its own signals: the ratio
// follows its logical dots per inch, and a new scale gives it a new size in logical pixels.
void ScreenFollower::watch(QScreen* screen) {
    for (const auto& connection : screenConnections_) {
        disconnect(connection);
    }
    screenConnections_.clear();
    if (screen == nullptr) {
        return;
    }
    screenConnections_ = {
        connect(screen, &QScreen::availableGeometryChanged, this, [this] { follow(); }),
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] { follow(); }),
    };
}

void ScreenFollower::follow() {
    const QScreen* screen = window_.screen();
    const QSize available = screen != nullptr ? screen->availableGeometry().size() : layoutSize_;
    window_.setMinimumSize(layoutSize_.boundedTo(available));
    // A window larger than its screen has room for, as it comes to a smaller one, is brought
    // within it.
    window_.resize(window_.size().boundedTo(available));
    for (auto* box : window_.findChildren<PictureBox*>()) {
        box->followDesktop();
    }
}

} // namespace platform
