#include "window/Loupe.h"

#include "picture/ClickReplay.h"
#include "window/PictureTrace.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace window {
namespace {

constexpr int Magnifications[] = {4, 8, 16};
constexpr int Zooms = int(std::size(Magnifications));
// The loupe's side in screen pixels, odd so that its centre is a pixel; and how far it keeps from
// what it magnifies, up and to the left, clear of the trace's readout below and to the right.
constexpr int Side = 129;
constexpr int Offset = 24;

QColor colourOf(platform::Colour colour) {
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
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

namespace {} // namespace

Loupe::Loupe(QFrame& box, ShownCanvas canvas, PictureTrace& trace)
    : QObject(&box), box_(box), canvas_(std::move(canvas)), trace_(trace) {
    box_.installEventFilter(this);
    trace_.whenTraced([this](const platform::CurveSample&, TraceStep) { place(); });
}

void Loupe::drawn(platform::ClickHandler replay, int samples) {
    replay_ = std::move(replay);
    samples_ = samples;
    scene_.reset();
    if (shown_) {
        scene_.emplace(canvas_().logicalSize(), samples_);
        picture::replayClick(replay_, *scene_);
        place();
    }
}

void Loupe::toggle() {
    shown_ = !shown_;
    if (shown_ && !scene_ && replay_) {
        scene_.emplace(canvas_().logicalSize(), samples_);
        picture::replayClick(replay_, *scene_);
    }
    place();
}

int Loupe::magnification() const {
    return Magnifications[zoomStep_];
}

void Loupe::zoom(int steps) {
    zoomStep_ = std::clamp(zoomStep_ + steps, 0, Zooms - 1);
    box_.update(rect_);
}

// The pointer is followed also while the loupe is hidden, so that it opens where the pointer is.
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
        if (shown_) {
            place();
        }
        return false;
    }
    case QEvent::Leave:
        pointer_.reset();
        if (shown_) {
            place();
        }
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

// Over the pointer while it is over the picture, else over the trace point; nothing without
// either. Repaints only what the loupe covered and covers now.
void Loupe::place() {
    const QRect before = rect_;
    rect_ = QRect();
    const auto& sample = trace_.shownSample();
    std::optional<QPointF> centre;
    if (pointer_) {
        centre = QPointF(*pointer_);
    } else if (sample) {
        if (const auto at = canvas_().coordinates().exactPixelAt(sample->x, sample->y)) {
            centre = QPointF(at->x, at->y);
        }
    }
    if (shown_ && scene_ && centre) {
        centre_ = *centre;
        const QRect picture = box_.contentsRect();
        const QPoint anchor = picture.topLeft() + centre->toPoint();
        QPoint topLeft = anchor - QPoint(Offset + Side, Offset + Side);
        if (topLeft.x() < picture.left()) {
            topLeft.rx() = anchor.x() + Offset;
        }
        if (topLeft.y() < picture.top()) {
            topLeft.ry() = anchor.y() + Offset;
        }
        topLeft.rx() = std::clamp(topLeft.x(), picture.left(), picture.right() + 1 - Side);
        topLeft.ry() = std::clamp(topLeft.y(), picture.top(), picture.bottom() + 1 - Side);
        rect_ = QRect(topLeft, QSize(Side, Side));
    }
    const QRegion changed = QRegion(before) | QRegion(rect_);
    if (!changed.isEmpty()) {
        box_.update(changed);
    }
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
    painter.fillRect(rect_, palette.color(QPalette::Base));

    // The picture's pixels are squares around whole columns and rows: their edges lie halfway.
    const double reach = Side / scale / 2 + 1;
    QColor grid = foreground;
    grid.setAlpha(40);
    painter.setPen(QPen(grid, 0));
    for (double column = std::floor(centre_.x() - reach) + 0.5; column < centre_.x() + reach;
         ++column) {
        const double x = onScreen(column, 0).x();
        painter.drawLine(QPointF(x, rect_.top()), QPointF(x, rect_.bottom() + 1));
    }
    for (double row = std::floor(centre_.y() - reach) + 0.5; row < centre_.y() + reach; ++row) {
        const double y = onScreen(0, row).y();
        painter.drawLine(QPointF(rect_.left(), y), QPointF(rect_.right() + 1, y));
    }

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
        const QImage& image = dotImage(dot.colour ? colourOf(*dot.colour) : foreground);
        const QPointF at = onScreen(dot.at.x, dot.at.y);
        const int half = image.width() / 2;
        painter.drawImage(QPoint(int(std::floor(at.x())) - half, int(std::floor(at.y())) - half),
                          image);
    }
    if (const auto& sample = trace_.shownSample()) {
        if (const auto at = canvas_().coordinates().exactPixelAt(sample->x, sample->y)) {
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
