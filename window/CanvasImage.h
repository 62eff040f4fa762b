#pragma once

#include "picture/Canvas.h"

#include <QImage>

namespace window {

// The canvas's pixels as an image for painting, without copying them: valid while the canvas
// lives and is not drawn on.
QImage imageOf(const picture::Canvas& canvas);

} // namespace window
