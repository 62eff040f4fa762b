#pragma once

#include "platform/Types.h"
#include "platform/qt/Appearance.h"

#include <QPoint>
#include <QRgb>

#include <optional>
#include <vector>

class QPainter;

// What the raster and the vector drawing areas draw alike, so that both pictures agree.
namespace platform {

// Statuses of failed drawing calls.
inline constexpr Status StatusNoImage = -1;
inline constexpr Status StatusEmptyScale = -2;
inline constexpr Status StatusBadCoordinate = -3;

// A colour laid out 0x00BBGGRR.
inline QRgb decodeColour(Colour colour) {
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// A one-pixel line from the centre of one pixel to the centre of the other, both end pixels
// covered, as the points are.
void drawPixelLine(QPainter& painter, QPoint from, QPoint to, const QColor& colour);

// The number's text with its top-left corner at the pixel, without antialiasing, so that printing
// the same label again over itself leaves the same picture.
void drawLabel(QPainter& painter, QPoint topLeft, Integer value, const Appearance& appearance);

// Device pixels along one row, columns first to end, relative to the device pixel of a label's
// top-left corner.
struct InkRun {
    int row;
    int firstColumn;
    int endColumn;
};

// The device pixels drawLabel sets, all in the foreground colour, on an image of that device pixel
// ratio, so that a raster area can set them again without laying out and rasterising the text.
// Nothing when that would not give the same picture: a ratio that is not whole, or a label that
// blends its colour into what is behind it.
std::optional<std::vector<InkRun>> labelInk(Integer value, const Appearance& appearance,
                                            qreal devicePixelRatio);

} // namespace platform
