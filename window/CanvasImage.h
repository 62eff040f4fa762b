#pragma once

#include "picture/Canvas.h"

#include <QImage>

namespace platform {

// The canvas's pixels as an image for painting, without copying them: valid while the canvas
// lives and is not drawn on.
QImage imageOf(const Canvas& canvas);

} // namespace platform
