#include "window/TraceAccessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>

#include <utility>

namespace window {
namespace {

// One sample of the trace as assistive technology sees it: a point with the readout as its name.
class TracedPoint final : public QAccessibleInterface {
  public:
    TracedPoint(QWidget& box, QString readout, const QRect& rect)
        : box_(&box), readout_(std::move(readout)), rect_(rect) {}

    bool isValid() const override { return !box_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return box_ ? box_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(box_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text text) const override {
        return text == QAccessible::Name ? readout_ : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        return box_ ? QRect(box_->mapToGlobal(rect_.topLeft()), rect_.size()) : QRect();
    }
    // A screen reader says what a client area holds without naming its role: the readout alone,
    // where a label would be read as "label".
    QAccessible::Role role() const override { return QAccessible::Client; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        state.focused = box_ && box_->hasFocus();
        state.readOnly = true;
        return state;
    }

  private:
    QPointer<QWidget> box_;
    QString readout_;
    QRect rect_;
};

// A drawing area whose traced point, while there is one, is its last child and its focus.
class TracedBox final : public QAccessibleWidget {
  public:
    // A chart, as a screen reader announces it, rather than the frame its widget is.
    TracedBox(QWidget& box, std::function<QAccessibleInterface*()> point)
        : QAccessibleWidget(&box, QAccessible::Chart), point_(std::move(point)) {}

    int childCount() const override { return QAccessibleWidget::childCount() + (point() ? 1 : 0); }
    QAccessibleInterface* child(int index) const override {
        if (point() && index == QAccessibleWidget::childCount()) {
            return point();
        }
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child != nullptr && child == point()) {
            return QAccessibleWidget::childCount();
        }
        return QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface* focusChild() const override {
        return point() ? point() : QAccessibleWidget::focusChild();
    }

  private:
    QAccessibleInterface* point() const { return point_(); }

    std::function<QAccessibleInterface*()> point_;
};

} // namespace

TraceAccessible::~TraceAccessible() {
    dropPoint();
}

void TraceAccessible::focusPoint(const QString& readout, const QRect& rect) {
    // A new point for every step: a screen reader speaks an object as it gets the focus, not
    // again while it keeps it.
    dropPoint();
    auto* point = new TracedPoint(box_, readout, rect);
    pointId_ = QAccessible::registerAccessibleInterface(point);
    QAccessibleEvent focused(point, QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
}

void TraceAccessible::leave() {
    if (pointId_ == 0) {
        return;
    }
    dropPoint();
    if (box_.hasFocus()) {
        QAccessibleEvent focused(&box_, QAccessible::Focus);
        QAccessible::updateAccessibility(&focused);
    }
}

QAccessibleInterface* TraceAccessible::point() const {
    return pointId_ != 0 ? QAccessible::accessibleInterface(pointId_) : nullptr;
}

void TraceAccessible::dropPoint() {
    if (pointId_ != 0) {
        QAccessible::deleteAccessibleInterface(std::exchange(pointId_, 0));
    }
}

QAccessibleInterface* tracedBoxInterface(QWidget& box,
                                         std::function<QAccessibleInterface*()> point) {
    return new TracedBox(box, std::move(point));
}

} // namespace window
