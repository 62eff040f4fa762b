#pragma once

#include "platform/ProjectDescription.h"
#include "sound/CurveSound.h"

#include <vector>

namespace window {

// The samples of the curve a click drew, made again by the click itself, the first drawn of them:
// all it drew when it stopped with an error in a drawing call that replaying does not meet, those
// before its error when it stopped in its arithmetic.
std::vector<sound::CurvePoint> samplesOfClick(const platform::ClickHandler& replay, int drawn);

} // namespace window
