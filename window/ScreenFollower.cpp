#include "window/ScreenFollower.h"

#include "window/PictureBox.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace window {

ScreenFollower::ScreenFollower(QWidget& window, QSize layoutSize)
    : QObject(&window), window_(window), layoutSize_(layoutSize) {
    window.installEventFilter(this);
    watch(window.screen());
    follow();
    followWindowOf(window.windowHandle());
}

// The window's native window exists only once the window is shown: its screen is followed from
// then on, by QWindow's own signal.
bool ScreenFollower::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::WinIdChange) {
        followWindowOf(window_.windowHandle());
    }
    return QObject::eventFilter(watched, event);
}

void ScreenFollower::followWindowOf(QWindow* nativeWindow) {
    disconnect(windowConnection_);
    if (nativeWindow == nullptr) {
        return;
    }
    windowConnection_ =
        connect(nativeWindow, &QWindow::screenChanged, this, [this](QScreen* screen) {
            watch(screen);
            follow();
        });
    watch(nativeWindow->screen());
    follow();
}

// A screen whose scale changes tells through its own signals: the ratio follows its logical dots
// per inch, and a new scale gives it a new size in logical pixels.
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

} // namespace window
