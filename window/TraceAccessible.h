#pragma once

#include <QAccessible>
#include <QString>

#include <functional>

class QRect;
class QWidget;

namespace window {

// What assistive technology learns of a trace: each sample the keys come to is a point of its own
// inside the drawing area, named by its readout, which takes the focus, so that a screen reader
// speaks it where the user is. (Qt 6.4 tells a changed name or description as a reference to the
// object rather than as text, which Orca cannot speak; a focus change it reads like any other.)
class TraceAccessible {
  public:
    explicit TraceAccessible(QWidget& box) : box_(box) {}
    TraceAccessible(const TraceAccessible&) = delete;
    TraceAccessible& operator=(const TraceAccessible&) = delete;
    ~TraceAccessible();

    // A point named readout at rect (the box's own logical pixels) takes the focus.
    void focusPoint(const QString& readout, const QRect& rect);
    // The point goes, and the focus is the box's again.
    void leave();
    // The point that has the focus now, if any.
    QAccessibleInterface* point() const;

  private:
    void dropPoint();

    QWidget& box_;
    QAccessible::Id pointId_ = 0;
};

// The interface of a drawing area whose traced point, the one point gives while there is one, is
// its last child and its focus.
QAccessibleInterface* tracedBoxInterface(QWidget& box,
                                         std::function<QAccessibleInterface*()> point);

} // namespace window
