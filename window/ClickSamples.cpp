/*
 * Replays a click to recover its curve samples, cut to the number wanted.
 */
#include "window/ClickSamples.h"

#include "picture/ClickReplay.h"
#include "sound/CurveSampleArea.h"

#include <algorithm>

namespace window {

std::vector<sound::CurvePoint> samplesOfClick(const platform::ClickHandler& replay, int drawn) {
    if (!replay) {
        return {};
    }
    std::vector<sound::CurvePoint> samples =
        sound::samplesDrawnBy([&replay](platform::DrawingArea& area) {
            picture::replayClick(replay, area);
        }).samples;
    // Only ever shortens: 100 samples with 120 wanted stay 100, and a negative count gives none.
    samples.resize(std::min(samples.size(), std::size_t(std::max(drawn, 0))));
    return samples;
}

} // namespace window
