#pragma once

#include <QList>
#include <QObject>
#include <QSize>

class QScreen;
class QWidget;
class QWindow;

namespace window {

// Keeps a window of a fixed layout in step with the screen it is on. Its minimum size is the
// layout's, cut to the screen's available area where that is smaller, so that the window always
// fits. The controls keep their places in logical pixels and what lies beyond a small screen's
// edge is clipped, not scrolled: a scroll area would stand between the window and its controls
// for every user and every assistive technology, its bars would cover part of the picture, and
// the button, which has the keyboard focus from the start, is pressed with Return wherever it is.
// When the window moves to another screen, or its screen changes its size or scale, the pictures
// of its picture boxes are made again at the new device pixel ratio.
class ScreenFollower final : public QObject {
    Q_OBJECT

  public:
    // Follows window's screen from now on, for as long as the window lives.
    ScreenFollower(QWidget& window, QSize layoutSize);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void followWindowOf(QWindow* nativeWindow);
    void watch(QScreen* screen);
    void follow();

    QWidget& window_;
    QSize layoutSize_;
    QMetaObject::Connection windowConnection_;
    QList<QMetaObject::Connection> screenConnections_;
};

} // namespace window
