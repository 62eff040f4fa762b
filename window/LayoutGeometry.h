#pragma once

#include "platform/ProjectDescription.h"

#include <QRect>

namespace window {

// A control's stored box, in twips, as the logical pixels a widget is placed in.
inline QRect pixelRect(const platform::TwipRect& box) {
    return QRect(platform::pixelsFromTwips(box.left), platform::pixelsFromTwips(box.top),
                 platform::pixelsFromTwips(box.width), platform::pixelsFromTwips(box.height));
}

} // namespace window
