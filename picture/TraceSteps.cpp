/*
 * Works out where a key takes the trace point, and which samples sound on the way to an edge. The
 * functions keep no state: the caller passes the current index, or nothing before the first step,
 * and receives the new one. Steps along the samples stop at the first and last index instead of
 * wrapping.
 */
#include "picture/TraceSteps.h"

#include <algorithm>
#include <utility>

namespace picture {
namespace {

// Page Up and Page Down move by one unit of x.
constexpr int PageSamples = 100;

} // namespace

std::optional<int> traceKeyTarget(TraceKey key, std::optional<int> from, int drawn) {
    if (drawn <= 0) {
        return std::nullopt;
    }
    const int last = drawn - 1;
    switch (key) {
    case TraceKey::Previous:
        // With no sample shown, the default of 1 cancels the step and gives 0.
        return std::max(from.value_or(1) - 1, 0);
    case TraceKey::Next:
        return from ? std::min(*from + 1, last) : 0;
    case TraceKey::PageBack:
        return std::max(from.value_or(PageSamples) - PageSamples, 0);
    case TraceKey::PageOn:
        // With 250 samples drawn, a page on from 200 stops at 249.
        return from ? std::min(*from + PageSamples, last) : 0;
    case TraceKey::First:
        return 0;
    case TraceKey::Last:
        return last;
    }
    return std::nullopt;
}

LandmarkStep landmarkStep(const CurveLandmarks& landmarks, LandmarkKey key,
                          std::optional<int> from) {
    switch (key) {
    case LandmarkKey::Highest:
        return {landmarks.highest(), text::LandmarkWord::Highest};
    case LandmarkKey::Lowest:
        return {landmarks.lowest(), text::LandmarkWord::Lowest};
    default:
        break;
    }
    // Only the four keys for the next or previous extremum get this far.
    const bool maxima = key == LandmarkKey::NextMaximum || key == LandmarkKey::PreviousMaximum;
    const bool onwards = key == LandmarkKey::NextMaximum || key == LandmarkKey::NextMinimum;
    const auto target =
        nextLandmark(maxima ? landmarks.maxima() : landmarks.minima(), from,
                     onwards ? TraceDirection::Forwards : TraceDirection::Backwards);
    if (target) {
        return {target, std::nullopt};
    }
    if (maxima) {
        return {from, onwards ? text::LandmarkWord::NoMaximumFurtherOn
                              : text::LandmarkWord::NoMaximumFurtherBack};
    }
    return {from, onwards ? text::LandmarkWord::NoMinimumFurtherOn
                          : text::LandmarkWord::NoMinimumFurtherBack};
}

EdgePlay playToEdge(std::vector<CurvePoint> drawn, std::optional<int> from,
                    TraceDirection direction) {
    if (drawn.empty()) {
        return {};
    }
    const int last = int(drawn.size()) - 1;
    EdgePlay play;
    play.to = direction == TraceDirection::Forwards ? last : 0;
    // Without a trace point the play starts at the opposite edge; an index beyond the samples is
    // pulled back to the last.
    play.from = std::min(from.value_or(play.to == 0 ? last : 0), last);
    if (direction == TraceDirection::Forwards) {
        drawn.erase(drawn.begin(), drawn.begin() + play.from);
    } else {
        // Keeps the starting sample too: from 3 backwards, samples 0 to 3 remain and sound as 3,
        // 2, 1, 0.
        drawn.resize(std::size_t(play.from) + 1);
        std::reverse(drawn.begin(), drawn.end());
    }
    play.samples = std::move(drawn);
    return play;
}

} // namespace picture
