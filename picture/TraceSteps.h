#pragma once

#include "picture/CurveLandmarks.h"
#include "text/TraceAnnouncements.h"

#include <optional>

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

} // namespace picture
