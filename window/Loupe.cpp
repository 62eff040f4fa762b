#include "window/Loupe.h"

#include "picture/ClickReplay.h"
#include "picture/Rgb.h"
#include "window/DrawnClicks.h"
#include "window/PictureTrace.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace window {
namespace {

constexpr int Magnifications[] = {4, 8, 16};
constexpr int Zooms = int(std::size(Magnifications));
// The loupe's side in screen pixels, odd so that its centre is a pixel; and how far it keeps from
// what it magnifies.
constexpr int Side = 129;
constexpr int Offset = 24;

// The loupe's rectangle in a corner of around: beside its corner towards away, held inside the
// picture.
QRect inCorner(const QRect& around, QPoint away, const QRect& picture) {
    QPoint topLeft(away.x() < 0 ? around.left() - Offset - Side : around.right() + 1 + Offset,
                   away.y() < 0 ? around.top() - Offset - Side : around.bottom() + 1 + Offset);
    topLeft.rx() = std::clamp(topLeft.x(), picture.left(), picture.right() + 1 - Side);
    topLeft.ry() = std::clamp(topLeft.y(), picture.top(), picture.bottom() + 1 - Side);
    return QRect(topLeft, QSize(Side, Side));
}

// Beside the anchor, clear of what it must not hide: in a corner around the anchor, around one of
// those things or around all of them, whichever of those clear of them all lies nearest the
// anchor (up and to the left first: the trace's readout goes below and to the right), so that
// the screen's repaint stays small. Where every place hides something, the one that hides least.
QRect besideAnchor(QPoint anchor, const QRect& picture, const QRegion& keptClear) {
    const QRect near(anchor, QSize(1, 1));
    std::vector<QRect> arounds{near};
    arounds.insert(arounds.end(), keptClear.begin(), keptClear.end());
    arounds.push_back(keptClear.boundingRect() | near);
    std::optional<QRect> nearestClear;
    qint64 nearestDistance = 0;
    QRect leastHiding;
    qint64 leastHidden = 0;
    for (const QRect& around : arounds) {
        for (const QPoint away : {QPoint(-1, -1), QPoint(1, -1), QPoint(-1, 1), QPoint(1, 1)}) {
            const QRect rect = inCorner(around, away, picture);
            qint64 hidden = 0;
            for (const QRect& part : keptClear.intersected(rect)) {
                hidden += qint64(part.width()) * part.height();
            }
            const QPoint offset = rect.center() - anchor;
            const qint64 distance =
                qint64(offset.x()) * offset.x() + qint64(offset.y()) * offset.y();
            if (hidden == 0 && (!nearestClear || distance < nearestDistance)) {
                nearestClear = rect;
                nearestDistance = distance;
            }
            if (leastHiding.isNull() || hidden < leastHidden) {
                leastHiding = rect;
                leastHidden = hidden;
            }
        }
    }
    return nearestClear.value_or(leastHiding);
}

// The part of the line inside the rectangle, if any (Liang and Barsky's clipping): a magnified
// axis runs thousands of pixels beyond the loupe, and the painter would rasterise all of them.
std::optional<QLineF> clipped(QLineF line, const QRectF& rect) {
    const double dx = line.dx();
    const double dy = line.dy();
    double enter = 0;
    double leave = 1;
    const double sides[4][2] = {{-dx, line.x1() - rect.left()},
                                {dx, rect.right() - line.x1()},
                                {-dy, line.y1() - rect.top()},
                                {dy, rect.bottom() - line.y1()}};
    for (const auto& [towards, room] : sides) {
        if (towards == 0) {
            if (room < 0) {
                return std::nullopt;
            }
            continue;
        }
        const double at = room / towards;
        if (towards < 0) {
            enter = std::max(enter, at);
        } else {
            leave = std::min(leave, at);
        }
    }
    if (enter > leave) {
        return std::nullopt;
    }
    return QLineF(line.pointAt(enter), line.pointAt(leave));
}

// A dot's radius in screen pixels at a magnification: a third of a magnified pixel's side.
double dotRadius(int magnification) {
    return std::max(1.5, magnification * 0.3);
}

} // namespace

// A dot drawn once for each colour and magnification and then only copied: drawing a smooth
// circle costs a move more than all the rest of the loupe. Its centre lies at (half, half).
const QImage& Loupe::dotImage(const QColor& colour) const {
    const auto key = std::make_pair(magnification(), colour.rgb());
    auto found = dots_.find(key);
    if (found == dots_.end()) {
        const double radius = dotRadius(magnification());
        const int half = int(std::ceil(radius)) + 1;
        QImage dot(2 * half + 1, 2 * half + 1, QImage::Format_ARGB32_Premultiplied);
        dot.fill(Qt::transparent);
        QPainter painter(&dot);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QPointF(half + 0.5, half + 0.5), radius, radius);
        painter.end();
        found = dots_.emplace(key, std::move(dot)).first;
    }
    return found->second;
}

Loupe::Loupe(QFrame& box, const DrawnClicks& clicks, PictureTrace& trace)
    : QObject(&box), box_(box), trace_(trace) {
    box_.installEventFilter(this);
    // The trace places its readout and crosshair on every move and step; the loupe then keeps
    // clear of them.
    connect(&trace_, &PictureTrace::overlayPlaced, this, &Loupe::place);
    connect(&clicks, &DrawnClicks::drawn, this, &Loupe::drawn);
}

// Told within the click's own handling, so an error drawing it again is the click's.
void Loupe::drawn(const std::shared_ptr<const picture::DrawnClick>& click) {
    click_ = click;
    scene_.reset();
    if (shown_) {
        makeScene();
        place();
    }
}

void Loupe::toggle() {
    shown_ = !shown_;
    if (shown_ && !scene_ && click_) {
        makeScene();
    }
    place();
}

// The scene holds only the samples the click drew before it stopped.
void Loupe::makeScene() {
    scene_.emplace(click_->size, click_->curve.size());
    picture::replayClick(click_->replay, *scene_);
}

int Loupe::magnification() const {
    return Magnifications[zoomStep_];
}

void Loupe::zoom(int steps) {
    zoomStep_ = std::clamp(zoomStep_ + steps, 0, Zooms - 1);
    box_.update(rect_);
}

// The pointer is followed also while the loupe is hidden, so that it opens where the pointer is;
// the trace's overlay, placed next, places the loupe.
bool Loupe::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &box_) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseMove: {
        const QPointF position = static_cast<QMouseEvent*>(event)->position();
        const QPoint inBox(int(std::floor(position.x())), int(std::floor(position.y())));
        const QRect picture = box_.contentsRect();
        pointer_ = picture.contains(inBox) ? std::optional<QPoint>(inBox - picture.topLeft())
                                           : std::nullopt;
        return false;
    }
    case QEvent::Leave:
        pointer_.reset();
        return false;
    case QEvent::KeyPress:
        return shown_ && keyPressed(*static_cast<QKeyEvent*>(event));
    default:
        return false;
    }
}

bool Loupe::keyPressed(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Escape:
        toggle();
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoom(1);
        return true;
    case Qt::Key_Minus:
        zoom(-1);
        return true;
    default:
        return false;
    }
}

// Over the pointer while it is over the picture and leads the trace, else over the trace point:
// a key or a play takes the trace away from a pointer resting over the picture, and the loupe
// follows it. Nothing without either. Repaints only what the loupe covered and covers now.
void Loupe::place() {
    const QRect before = rect_;
    rect_ = QRect();
    const auto& sample = trace_.shownSample();
    std::optional<QPointF> centre;
    if (pointer_ && (!sample || trace_.followsPointer())) {
        centre = QPointF(*pointer_);
    } else if (sample && click_) {
        if (const auto at = click_->coordinates.exactPixelAt(sample->x, sample->y)) {
            centre = QPointF(at->x, at->y);
        }
    }
    if (shown_ && scene_ && centre) {
        centre_ = *centre;
        const QRect picture = box_.contentsRect();
        const auto& overlay = trace_.overlay();
        rect_ = besideAnchor(picture.topLeft() + centre->toPoint(), picture,
                             overlay ? overlay->region() : QRegion());
    }
    const QRegion changed = QRegion(before) | QRegion(rect_);
    if (!changed.isEmpty()) {
        box_.update(changed);
    }
}

// The ground and the grid, drawn again only when the magnification, the colours or where the
// centre lies within its pixel change: the pointer's centre always lies on a pixel's, so moving
// it only copies them. The picture's pixels are squares around whole columns and rows: their
// edges lie halfway.
const QImage& Loupe::gridImage(const QColor& base, const QColor& line, double ratio) const {
    const QPointF fraction(centre_.x() - std::floor(centre_.x()),
                           centre_.y() - std::floor(centre_.y()));
    if (grid_.image.isNull() || grid_.magnification != magnification() ||
        grid_.fraction != fraction || grid_.base != base.rgba() || grid_.line != line.rgba() ||
        grid_.ratio != ratio) {
        const double scale = magnification();
        QImage image(QSize(Side, Side) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(base);
        QPainter painter(&image);
        painter.setPen(QPen(line, 0));
        const double middle = Side / 2.0;
        const double reach = Side / scale / 2 + 1;
        for (double at = std::floor(fraction.x() - reach) + 0.5; at < fraction.x() + reach; ++at) {
            const double x = middle + (at - fraction.x()) * scale;
            painter.drawLine(QPointF(x, 0), QPointF(x, Side));
        }
        for (double at = std::floor(fraction.y() - reach) + 0.5; at < fraction.y() + reach; ++at) {
            const double y = middle + (at - fraction.y()) * scale;
            painter.drawLine(QPointF(0, y), QPointF(Side, y));
        }
        painter.end();
        grid_ = {magnification(), fraction, base.rgba(), line.rgba(), ratio, std::move(image)};
    }
    return grid_.image;
}

void Loupe::paint(QPainter& painter) const {
    if (rect_.isEmpty() || !scene_) {
        return;
    }
    const double scale = magnification();
    const QPointF middle = QRectF(rect_).center();
    const auto onScreen = [&](double x, double y) {
        return middle + QPointF(x - centre_.x(), y - centre_.y()) * scale;
    };
    const QPalette& palette = box_.palette();
    const QColor foreground = palette.color(QPalette::Text);
    painter.save();
    painter.setClipRect(rect_, Qt::IntersectClip);
    QColor grid = foreground;
    grid.setAlpha(40);
    painter.drawImage(rect_.topLeft(), gridImage(palette.color(QPalette::Base), grid,
                                                 painter.device()->devicePixelRatioF()));
    const double reach = Side / scale / 2 + 1;

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(foreground, std::max(1.0, scale / 8)));
    const QRectF around = QRectF(rect_).adjusted(-2, -2, 2, 2);
    for (const LoupeScene::Segment& segment : scene_->segments()) {
        if (const auto inside = clipped(QLineF(onScreen(segment.from.x, segment.from.y),
                                               onScreen(segment.to.x, segment.to.y)),
                                        around)) {
            painter.drawLine(*inside);
        }
    }
    const double radius = dotRadius(magnification());
    for (const LoupeScene::Dot& dot : scene_->dots()) {
        if (std::abs(dot.at.x - centre_.x()) > reach || std::abs(dot.at.y - centre_.y()) > reach) {
            continue;
        }
        // The dot's centre on the screen pixel whose centre is nearest to its exact place.
        const QImage& image = dotImage(
            dot.colour ? QColor::fromRgb(picture::rgbFromColour(*dot.colour)) : foreground);
        const QPointF at = onScreen(dot.at.x, dot.at.y);
        const int half = image.width() / 2;
        painter.drawImage(QPoint(int(std::floor(at.x())) - half, int(std::floor(at.y())) - half),
                          image);
    }
    if (const auto& sample = trace_.shownSample()) {
        if (const auto at = click_->coordinates.exactPixelAt(sample->x, sample->y)) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(palette.color(QPalette::Highlight), 2));
            painter.drawEllipse(onScreen(at->x, at->y), radius + 3, radius + 3);
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(foreground);
    painter.drawRect(rect_.adjusted(0, 0, -1, -1));
    painter.restore();
}

} // namespace window
