#include "window/ClickSamples.h"

#include "picture/ClickReplay.h"
#include "sound/CurveSampleArea.h"

#include <algorithm>

namespace platform {

std::vector<CurvePoint> samplesOfClick(const ClickHandler& replay, int drawn) {
    if (!replay) {
        return {};
    }
    std::vector<CurvePoint> samples =
        samplesDrawnBy([&replay](DrawingArea& area) { replayClick(replay, area); }).samples;
    samples.resize(std::min(samples.size(), std::size_t(std::max(drawn, 0))));
    return samples;
}

} // namespace platform
