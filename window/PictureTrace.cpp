/*
 * Keeps one current sample of the last drawn curve, chosen by the pointer or the trace keys, with
 * an overlay marking it on the frame. Events reach it through an event filter; both routes pass
 * through show, which fetches the sample, and placeOverlay, which rebuilds the overlay from the
 * click, the sample and the pointer's place. Listeners are told only after that, so they find the
 * overlay already in its new place. Until a click with samples arrives there is nothing to trace.
 */
#include "window/PictureTrace.h"

#include "picture/NearestSample.h"
#include "picture/TraceSteps.h"
#include "platform/Translation.h"
#include "text/ReadoutText.h"
#include "window/DrawnClicks.h"
#include "window/WindowText.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace window {
namespace {

std::string decimalSeparator() {
    return QLocale().decimalPoint().toStdString();
}

} // namespace

PictureTrace::PictureTrace(QFrame& box, const DrawnClicks& clicks)
    : QObject(&box), box_(box), accessible_(box) {
    // Without tracking, Qt sends moves only while a button is held down.
    box_.setMouseTracking(true);
    box_.setFocusPolicy(Qt::StrongFocus);
    box_.installEventFilter(this);
    connect(&clicks, &DrawnClicks::drawn, this, &PictureTrace::drawn);
}

void PictureTrace::whenTraced(Listener listener) {
    listeners_.push_back(std::move(listener));
}

// Every click draws the same samples, so a sample shown stays right as long as it was drawn; the
// pointer's may now be another.
void PictureTrace::drawn(const std::shared_ptr<const picture::DrawnClick>& click) {
    // With no pointer over the picture, sample 40 stays as it is when the new click drew 100
    // samples, but sample 120 is hidden, since that index no longer exists.
    click_ = click;
    keyTrace_ = false;
    accessible_.leave();
    if (pointer_ && drawnSamples() > 0) {
        show(picture::nearestSampleIndex(click_->curve.points(), click_->coordinates,
                                         pointer_->x()));
    } else if (!sample_ || sample_->index >= drawnSamples()) {
        hide();
    }
}

// Returning false lets the frame handle the event as well; only a key press that was used here is
// kept from it.
bool PictureTrace::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &box_) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseMove:
        pointerMoved(static_cast<QMouseEvent*>(event)->position());
        return false;
    case QEvent::Leave:
        pointerLeft();
        return false;
    case QEvent::KeyPress:
        return keyPressed(*static_cast<QKeyEvent*>(event));
    case QEvent::FocusOut:
        focusLeft();
        return false;
    default:
        return false;
    }
}

// The pixel under the pointer is the one it is in; the nearest sample is looked for in its column.
void PictureTrace::pointerMoved(QPointF position) {
    const QRect picture = box_.contentsRect();
    // Floor, not a plain cast: -0.3 must become -1, outside the picture, where a cast would give
    // 0.
    const QPoint inBox(int(std::floor(position.x())), int(std::floor(position.y())));
    if (drawnSamples() == 0 || !picture.contains(inBox)) {
        pointerLeft();
        return;
    }
    pointer_ = inBox - picture.topLeft();
    // Copied before show replaces it: a move that stays nearest the same sample refreshes the
    // pointer's readout but tells the listeners nothing.
    const auto before = sample_;
    show(picture::nearestSampleIndex(click_->curve.points(), click_->coordinates, pointer_->x()));
    if (sample_ && (!before || before->index != sample_->index)) {
        tell(TraceStep::Pointer);
    }
}

// A sample the keys came to stays shown when the pointer goes.
void PictureTrace::pointerLeft() {
    pointer_.reset();
    if (keyTrace_) {
        // The overlay is built again without the pointer's line, now placed at the sample itself.
        placeOverlay();
        return;
    }
    hide();
}

bool PictureTrace::keyPressed(const QKeyEvent& key) {
    // Arrows on the keypad carry KeypadModifier and still count; with Ctrl, Shift or Alt held the
    // key is left to others.
    if (key.modifiers() & ~Qt::KeypadModifier) {
        return false;
    }
    if (key.key() == Qt::Key_Escape) {
        // With nothing to dismiss, Escape goes on to whoever else wants it.
        if (!sample_) {
            return false;
        }
        leaveKeyTrace();
        hide();
        return true;
    }
    const auto target = keyTarget(key.key());
    if (!target) {
        return false;
    }
    traceTo(*target, TraceStep::Key);
    return true;
}

// Where a trace key leads from the sample shown.
std::optional<int> PictureTrace::keyTarget(int key) const {
    const std::optional<int> from = sample_ ? std::optional<int>(sample_->index) : std::nullopt;
    const auto step = [&](picture::TraceKey traceKey) {
        return picture::traceKeyTarget(traceKey, from, drawnSamples());
    };
    switch (key) {
    case Qt::Key_Left:
        return step(picture::TraceKey::Previous);
    case Qt::Key_Right:
        return step(picture::TraceKey::Next);
    case Qt::Key_PageUp:
        return step(picture::TraceKey::PageBack);
    case Qt::Key_PageDown:
        return step(picture::TraceKey::PageOn);
    case Qt::Key_Home:
        return step(picture::TraceKey::First);
    case Qt::Key_End:
        return step(picture::TraceKey::Last);
    default:
        return std::nullopt;
    }
}

// The readout follows the sample now, and assistive technology speaks it where the focus is.
void PictureTrace::traceTo(int index, TraceStep step) {
    // Reset before show, which would otherwise place the overlay by the pointer and add its line.
    pointer_.reset();
    show(index);
    if (!sample_) {
        return;
    }
    keyTrace_ = true;
    // Steps made while playing are shown and told to listeners, but not spoken.
    if (step != TraceStep::Play) {
        say(announcedReadout());
    }
    tell(step);
}

QString PictureTrace::announcedReadout() const {
    if (!sample_) {
        return {};
    }
    // Indexes start at 0 and the spoken place at 1, so index 0 is read as the first.
    return QString::fromStdString(text::placedReadout(sample_->x, sample_->y, sample_->index + 1,
                                                      drawnSamples(), decimalSeparator()));
}

void PictureTrace::say(const QString& text) {
    const QRect picture = box_.contentsRect();
    // The crosshair is in the box's coordinates and is moved to the picture's. Without an overlay
    // the whole picture is the focus, so show has to come first.
    accessible_.focusPoint(
        text, (overlay_ ? overlay_->crosshair() : picture).translated(-picture.topLeft()));
}

void PictureTrace::leaveKeyTrace() {
    if (!keyTrace_) {
        return;
    }
    keyTrace_ = false;
    accessible_.leave();
}

void PictureTrace::focusLeft() {
    if (!keyTrace_) {
        return;
    }
    leaveKeyTrace();
    // A pointer still over the picture keeps the sample shown.
    if (!pointer_) {
        hide();
    }
}

void PictureTrace::show(std::optional<int> index) {
    if (!index) {
        hide();
        return;
    }
    if (!sample_ || sample_->index != *index) {
        sample_ = click_ ? click_->curve.sampleAt(*index) : std::nullopt;
    }
    placeOverlay();
}

void PictureTrace::hide() {
    sample_.reset();
    placeOverlay();
}

// Repaints only what the overlay covered and covers now.
void PictureTrace::placeOverlay() {
    // Taken before the reset, so that the old overlay's pixels are repainted too.
    QRegion changed = overlay_ ? overlay_->region() : QRegion();
    overlay_.reset();
    if (sample_) {
        const QRect picture = box_.contentsRect();
        const auto point = click_->coordinates.pixelAt(sample_->x, sample_->y);
        // A sample with no pixel is marked at the picture's top left corner.
        const QPoint marked = picture.topLeft() + (point ? QPoint(point->x, point->y) : QPoint());
        QStringList lines{QString::fromStdString(
            text::sampleReadout(sample_->x, sample_->y, decimalSeparator()))};
        if (pointer_) {
            const picture::UserPoint at =
                click_->coordinates.userPointAt({pointer_->x(), pointer_->y()});
            lines << windowText(
                platform::translated("pointer %s"),
                {QString::fromStdString(text::pointReadout(at.x, at.y, decimalSeparator()))});
        }
        overlay_.emplace(marked, pointer_ ? picture.topLeft() + *pointer_ : marked,
                         std::move(lines), picture, QFontMetrics(box_.font()));
        changed |= overlay_->region();
    }
    if (!changed.isEmpty()) {
        box_.update(changed);
    }
    emit overlayPlaced();
}

void PictureTrace::paint(QPainter& painter) const {
    if (overlay_) {
        overlay_->paint(painter, box_.palette());
    }
}

void PictureTrace::tell(TraceStep step) const {
    // Callers make sure that a sample is set. A listener must not add another from here, as that
    // could move the list being walked.
    for (const auto& listener : listeners_) {
        listener(*sample_, step);
    }
}

} // namespace window
