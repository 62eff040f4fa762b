#pragma once

#include "platform/ProjectDescription.h"

#include <QRect>

namespace platform {

// A control's stored box, in twips, as the logical pixels a widget is placed in.
inline QRect pixelRect(const TwipRect& box) {
    return QRect(pixelsFromTwips(box.left), pixelsFromTwips(box.top), pixelsFromTwips(box.width),
                 pixelsFromTwips(box.height));
}

} // namespace platform
