#pragma once

#include "picture/RecordingArea.h"
#include "plot/Plot.h"

#include <QImage>
#include <QPoint>
#include <QSet>

#include <cmath>

// The picture of one plot, worked out apart from the drawing area: where each curve sample lands
// in an area of the given size, with the corners of the scale on the outermost pixels.
inline QSet<QPoint> curvePixels(QSize area) {
    picture::RecordingArea recording;
    platform::clearFloatingPointFlags();
    plot::PlotGraph(recording);
    QSet<QPoint> pixels;
    for (const auto& call : recording.calls()) {
        const auto* point = std::get_if<picture::PSetCall>(&call);
        if (point != nullptr && point->colour) {
            pixels.insert(QPoint(int(std::lround((point->x + 9.0) * (area.width() - 1) / 18.0)),
                                 int(std::lround((9.0 - point->y) * (area.height() - 1) / 18.0))));
        }
    }
    return pixels;
}

inline QSet<QPoint> pixelsOfColour(const QImage& image, QColor colour) {
    QSet<QPoint> pixels;
    for (int row = 0; row < image.height(); ++row) {
        for (int column = 0; column < image.width(); ++column) {
            if (image.pixelColor(column, row) == colour) {
                pixels.insert(QPoint(column, row));
            }
        }
    }
    return pixels;
}
