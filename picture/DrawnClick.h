#pragma once

#include "picture/DrawnCurve.h"
#include "picture/UserCoordinates.h"
#include "platform/Geometry.h"
#include "platform/ProjectDescription.h"

#include <optional>
#include <string>

namespace picture {

// A click as the picture it drew shows it: how to draw it again, why it stopped short where it
// did, the picture's size and user coordinates in logical pixels, and the samples of its curve.
struct DrawnClick {
    platform::ClickHandler replay;
    std::optional<std::string> stoppedBy;
    platform::PixelSize size;
    UserCoordinates coordinates;
    DrawnCurve curve;
};

} // namespace picture
