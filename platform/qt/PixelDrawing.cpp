/*
 * Draws one-pixel lines and integer labels through a QPainter, and works out which device pixels a
 * label inks. For the latter, labelInk has the label drawn alone on a transparent image by the
 * same drawLabel that paints it elsewhere, then scans the image row by row into runs. It gives no
 * runs at all, rather than approximate ones, when a pixel is only partly inked or ink touches the
 * image's border.
 */
#include "platform/qt/PixelDrawing.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace platform {
namespace {

QFont labelFont(const Appearance& appearance) {
    QFont font = appearance.font;
    // Without antialiasing a glyph's pixel is either the full pen colour or untouched, which
    // collectRow relies on.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// A transparent image with the label drawn a margin in from its top-left corner; the margin is
// wide enough that the label never reaches the border.
QImage drawnAlone(Integer value, const Appearance& appearance, qreal ratio, int margin) {
    const QFontMetrics metrics(labelFont(appearance));
    const QSize logical(metrics.horizontalAdvance(QString::number(value)) + 2 * margin,
                        metrics.height() + 2 * margin);
    QImage image(logical * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the image is returned.
        QPainter painter(&image);
        drawLabel(painter, QPoint(margin, margin), value, appearance);
    }
    return image;
}

// The ink of one row as runs; false where a pixel is neither untouched nor the whole colour.
bool collectRow(const QImage& image, int row, QRgb ink, int origin, std::vector<InkRun>& runs) {
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(row));
    for (int column = 0; column < image.width();) {
        if (pixels[column] != ink) {
            if (pixels[column] != 0) {
                return false;
            }
            ++column;
            continue;
        }
        const int first = column;
        while (column < image.width() && pixels[column] == ink) {
            ++column;
        }
        // Runs are half-open and count from the label's corner, not the image's: with origin 12,
        // ink in columns 14 to 16 of row 15 becomes {3, 2, 5}.
        runs.push_back({row - origin, first - origin, column - origin});
    }
    return true;
}

// Ink on the outermost pixels may continue beyond the image, so the runs could be incomplete.
bool inkOnBorder(const QImage& image) {
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    for (int column = 0; column <= right; ++column) {
        if (image.pixel(column, 0) != 0 || image.pixel(column, bottom) != 0) {
            return true;
        }
    }
    for (int row = 0; row <= bottom; ++row) {
        if (image.pixel(0, row) != 0 || image.pixel(right, row) != 0) {
            return true;
        }
    }
    return false;
}

} // namespace

void drawPixelLine(QPainter& painter, QPoint from, QPoint to, const QColor& colour) {
    painter.setPen(QPen(colour, 1, Qt::SolidLine, Qt::SquareCap));
    // Through pixel centres, the square caps add half a pixel at each end: from x 3 to 7 the
    // stroke spans 3.0 to 8.0, so both end pixels are covered.
    const QPointF centre(0.5, 0.5);
    painter.drawLine(QPointF(from) + centre, QPointF(to) + centre);
}

void drawLabel(QPainter& painter, QPoint topLeft, Integer value, const Appearance& appearance) {
    painter.setFont(labelFont(appearance));
    painter.setPen(appearance.foreground);
    painter.drawText(QRect(topLeft, QSize(1000, 1000)), Qt::AlignLeft | Qt::AlignTop,
                     QString::number(value));
}

std::optional<std::vector<InkRun>> labelInk(Integer value, const Appearance& appearance,
                                            qreal devicePixelRatio) {
    // Only a whole ratio moves the label by whole device pixels wherever it is printed.
    if (devicePixelRatio != std::floor(devicePixelRatio) || !appearance.foreground.isValid() ||
        appearance.foreground.alpha() != 255) {
        // Ink is recognised by its exact opaque value, which a translucent colour would not leave
        // in the premultiplied image.
        return std::nullopt;
    }
    const int margin = QFontMetrics(labelFont(appearance)).height();
    if (margin <= 0) {
        return std::nullopt;
    }
    const QImage image = drawnAlone(value, appearance, devicePixelRatio, margin);
    if (image.isNull() || inkOnBorder(image)) {
        return std::nullopt;
    }
    // The margin in device pixels: 15 at ratio 2 gives 30, exact because the ratio is whole.
    const int origin = int(margin * devicePixelRatio);
    std::vector<InkRun> runs;
    for (int row = 0; row < image.height(); ++row) {
        if (!collectRow(image, row, appearance.foreground.rgb(), origin, runs)) {
            return std::nullopt;
        }
    }
    return runs;
}

} // namespace platform
