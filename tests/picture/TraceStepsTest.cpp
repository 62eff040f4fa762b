/*
 * Checks how a trace point moves along a drawn curve: by a key, to a landmark, or as a run of
 * samples played to an edge. Tables of cases feed traceKeyTarget and landmarkStep, while
 * playToEdge is called on a curve of four points. Positions are sample indices, and an empty
 * optional means that there is no trace point yet.
 */
#include "picture/TraceSteps.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using picture::LandmarkKey;
using picture::TraceKey;
using text::LandmarkWord;

// The window's keys and the page's lead the trace through these steps, so both stop at the ends
// alike and start where a first key starts.
TEST(TraceKeyTarget, StepsWithinTheDrawnSamplesAndStartsWhereAFirstKeyStarts) {
    struct Case {
        TraceKey key;
        std::optional<int> from;
        int drawn;
        std::optional<int> target;
    };
    // A page is 100 samples: PageBack from 150 gives 50. Steps past an end are held there, so 1750
    // + 100 stops at 1799 and 20 - 100 at 0. With nothing drawn there is no index to give, not
    // even for First.
    const Case cases[] = {
        {TraceKey::Next, std::nullopt, 1800, 0},
        {TraceKey::Previous, std::nullopt, 1800, 0},
        {TraceKey::Next, 5, 1800, 6},
        {TraceKey::Next, 1799, 1800, 1799},
        {TraceKey::Previous, 0, 1800, 0},
        {TraceKey::PageOn, 1750, 1800, 1799},
        {TraceKey::PageOn, std::nullopt, 1800, 0},
        {TraceKey::PageBack, 150, 1800, 50},
        {TraceKey::PageBack, 20, 1800, 0},
        {TraceKey::Last, 3, 901, 900},
        {TraceKey::First, 700, 901, 0},
        {TraceKey::First, 0, 0, std::nullopt},
    };
    for (const Case& step : cases) {
        EXPECT_EQ(picture::traceKeyTarget(step.key, step.from, step.drawn), step.target)
            << int(step.key) << " from " << step.from.value_or(-1) << " of " << step.drawn;
    }
}

// Each value's index doubles as its x, so a target in the cases can be read straight off the list
// of values.
picture::CurveLandmarks landmarksOf(const std::vector<float>& ys) {
    picture::CurveLandmarks landmarks;
    for (std::size_t index = 0; index < ys.size(); ++index) {
        landmarks.add(float(index), ys[index]);
    }
    return landmarks;
}

TEST(LandmarkStep, GoesToTheLandmarkOrStaysWithTheWordsThatThereIsNoneFurther) {
    // Maxima at 1 and 5, minima at 3 and 7; the highest is 5, the lowest 7.
    const auto landmarks = landmarksOf({0, 2, 1, 0.5f, 1, 3, 1, -1, 0});
    struct Case {
        LandmarkKey key;
        std::optional<int> from;
        std::optional<int> target;
        std::optional<LandmarkWord> word;
    };
    // Highest and Lowest come with their word even when they move; the other keys give one only
    // when they find nothing and stay where they were. Sample 0 is lower than its neighbour, yet
    // PreviousMinimum from 2 finds nothing: the curve's first sample is no minimum.
    const Case cases[] = {
        {LandmarkKey::Highest, 0, 5, LandmarkWord::Highest},
        {LandmarkKey::Lowest, std::nullopt, 7, LandmarkWord::Lowest},
        {LandmarkKey::NextMaximum, std::nullopt, 1, std::nullopt},
        {LandmarkKey::NextMaximum, 1, 5, std::nullopt},
        {LandmarkKey::NextMaximum, 5, 5, LandmarkWord::NoMaximumFurtherOn},
        {LandmarkKey::PreviousMaximum, 1, 1, LandmarkWord::NoMaximumFurtherBack},
        {LandmarkKey::PreviousMinimum, 8, 7, std::nullopt},
        {LandmarkKey::NextMinimum, 7, 7, LandmarkWord::NoMinimumFurtherOn},
        {LandmarkKey::PreviousMinimum, 2, 2, LandmarkWord::NoMinimumFurtherBack},
    };
    for (const Case& step : cases) {
        const auto taken = picture::landmarkStep(landmarks, step.key, step.from);
        EXPECT_EQ(taken.target, step.target) << int(step.key) << " from " << step.from.value_or(-1);
        EXPECT_EQ(taken.word, step.word) << int(step.key) << " from " << step.from.value_or(-1);
    }
}

TEST(PlayToEdge, PlaysFromTheTracePointTowardsTheEdgeInTheOrderHeard) {
    const std::vector<picture::CurvePoint> drawn = {{0, 10}, {1, 11}, {2, 12}, {3, 13}};
    // In this curve x equals the index, so the list of x shows both which samples are played and
    // in what order.
    const auto xs = [](const picture::EdgePlay& play) {
        std::vector<float> result;
        for (const auto& sample : play.samples) {
            result.push_back(sample.x);
        }
        return result;
    };
    const auto onwards = picture::playToEdge(drawn, 1, picture::TraceDirection::Forwards);
    EXPECT_EQ(xs(onwards), (std::vector<float>{1, 2, 3}));
    // Both ends are included, and going backwards `from` is the larger index.
    EXPECT_EQ(std::pair(onwards.from, onwards.to), std::pair(1, 3));
    const auto back = picture::playToEdge(drawn, 2, picture::TraceDirection::Backwards);
    EXPECT_EQ(xs(back), (std::vector<float>{2, 1, 0}));
    EXPECT_EQ(std::pair(back.from, back.to), std::pair(2, 0));
    // Without a trace point a play starts at the edge it leaves from.
    const auto whole = picture::playToEdge(drawn, std::nullopt, picture::TraceDirection::Backwards);
    EXPECT_EQ(xs(whole), (std::vector<float>{3, 2, 1, 0}));
    // Index 0 does not exist in an empty curve, so the trace point must not be looked up there.
    EXPECT_TRUE(picture::playToEdge({}, 0, picture::TraceDirection::Forwards).samples.empty());
}

} // namespace
