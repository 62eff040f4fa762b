#pragma once

#include "picture/CurveLandmarks.h"
#include "picture/CurvePoint.h"
#include "text/TraceAnnouncements.h"

#include <optional>
#include <vector>

namespace picture {

// A key that steps the trace along the drawn samples.
enum class TraceKey { Previous, Next, PageBack, PageOn, First, Last };

// The sample a trace key leads to from the one shown (nothing: none shown yet) among the first
// `drawn`: a first key starts at the first sample, End at the last. Nothing when none is drawn.
std::optional<int> traceKeyTarget(TraceKey key, std::optional<int> from, int drawn);

// A key of the explorable chart that leads to a landmark of the curve.
enum class LandmarkKey {
    Highest,
    Lowest,
    NextMaximum,
    PreviousMaximum,
    NextMinimum,
    PreviousMinimum,
};

// Where a landmark key leads, and what is told after the readout there: the trace stays where it
// is (from) with the words that there is none further, and goes nowhere without any sample.
struct LandmarkStep {
    std::optional<int> target;
    std::optional<text::LandmarkWord> word;
};

LandmarkStep landmarkStep(const CurveLandmarks& landmarks, LandmarkKey key,
                          std::optional<int> from);

// The playing speeds that Q and E step through; 1× is the pace of "Hear the curve".
inline constexpr double PlaySpeeds[] = {0.25, 0.5, 1, 2, 4};
inline constexpr int NormalPlaySpeed = 2;

// A play from the trace point to an edge (Shift+End, Shift+Home): the samples in the order they
// sound, from the sample at index `from` to the one at `to`.
struct EdgePlay {
    std::vector<CurvePoint> samples;
    int from = 0;
    int to = 0;
};

// The play of the drawn samples from the trace point (without one, from the edge the play starts
// at) in that direction; no samples when none were drawn.
EdgePlay playToEdge(std::vector<CurvePoint> drawn, std::optional<int> from,
                    TraceDirection direction);

} // namespace picture
