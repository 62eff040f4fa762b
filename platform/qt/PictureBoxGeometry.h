#pragma once

#include "platform/qt/ProjectDescription.h"

#include <QSize>

namespace platform {

// A picture box has a sunken border of this many pixels around its drawing area.
inline constexpr int PictureBoxBorder = 2;

// The size of a picture box's drawing area, from its outer size, in logical pixels.
inline QSize drawingAreaSize(QSize outerBox) {
    return outerBox - QSize(2 * PictureBoxBorder, 2 * PictureBoxBorder);
}

// The same from the box's stored layout.
inline QSize drawingAreaSize(const TwipRect& outerBox) {
    return drawingAreaSize(
        QSize(pixelsFromTwips(outerBox.width), pixelsFromTwips(outerBox.height)));
}

} // namespace platform
