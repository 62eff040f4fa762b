#pragma once

#include "picture/DrawnCurve.h"
#include "picture/UserCoordinates.h"
#include "platform/Geometry.h"
#include "platform/ProjectDescription.h"

#include <optional>
#include <string>

namespace platform {

// A click as the picture it drew shows it: how to draw it again, why it stopped short where it
// did, the picture's size and user coordinates in logical pixels, and the samples of its curve.
struct DrawnClick {
    ClickHandler replay;
    std::optional<std::string> stoppedBy;
    PixelSize size;
    UserCoordinates coordinates;
    DrawnCurve curve;
};

} // namespace platform
