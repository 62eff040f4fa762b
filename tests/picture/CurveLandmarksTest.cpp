/*
 * Feeds small hand-made curves, one sample at a time, to the landmark finder and compares its
 * highest, lowest and turning samples with indices written in a table, then steps through a sorted
 * list of landmark indices in both directions. Each row of the table runs as a test of its own,
 * named by the row. A sample's x is its index, so an expected index also serves as the expected x.
 */
#include "picture/CurveLandmarks.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace {

struct LandmarkCase {
    const char* name;
    std::vector<float> ys;
    std::optional<int> highest, lowest;
    // Turning samples lie inside the curve: RisingOnly has its highest at 2 and its lowest at 0,
    // yet both lists stay empty.
    std::vector<int> maxima, minima;
};

// Made-up curves small enough to see every landmark by eye; x is the index.
const LandmarkCase landmarkCases[] = {
    {"None", {}, std::nullopt, std::nullopt, {}, {}},
    {"OneSample", {5}, 0, 0, {}, {}},
    {"RisingOnly", {1, 2, 3}, 2, 0, {}, {}},
    {"OnePeakOneDip", {0, 2, 1, -1, 0}, 1, 3, {1}, {3}},
    {"RunOfEqualsAtAPeakIsItsFirst", {0, 3, 3, 3, 1}, 1, 0, {1}, {}},
    {"RunOfEqualsAtADipIsItsFirst", {2, -1, -1, 0}, 0, 1, {}, {1}},
    {"TiesForHighestAndLowestAreTheFirst", {1, 4, 0, 4, 0, 2}, 1, 2, {1, 3}, {2, 4}},
    {"PlateauAtTheStartIsNoLandmark", {3, 3, 1, 2, 0}, 0, 4, {3}, {2}},
    {"PlateauAtTheEndIsNoLandmark", {0, 2, 1, 1, 1}, 1, 0, {1}, {}},
    {"APlateauThatOnlyStepsIsNoLandmark", {0, 1, 1, 2, 2, 3}, 5, 0, {}, {}},
    {"FlatThroughout", {7, 7, 7, 7}, 0, 0, {}, {}},
};

// A failure names the curve rather than dumping its bytes.
void PrintTo(const LandmarkCase& curve, std::ostream* out) {
    *out << curve.name;
}

class CurveLandmarksOf : public ::testing::TestWithParam<LandmarkCase> {};

TEST_P(CurveLandmarksOf, FindsTheHighestLowestAndTurningSamplesTheFirstOfEquals) {
    const LandmarkCase& curve = GetParam();
    picture::CurveLandmarks landmarks;
    for (std::size_t index = 0; index < curve.ys.size(); ++index) {
        landmarks.add(float(index), curve.ys[index]);
    }
    EXPECT_EQ(landmarks.samples(), int(curve.ys.size()));
    EXPECT_EQ(landmarks.highest(), curve.highest);
    EXPECT_EQ(landmarks.lowest(), curve.lowest);
    EXPECT_EQ(landmarks.maxima(), curve.maxima);
    EXPECT_EQ(landmarks.minima(), curve.minima);
    EXPECT_EQ(landmarks.summary().localMaxima, int(curve.maxima.size()));
    // The table sets highest and lowest together or not at all, so one check covers both. For the
    // empty curve there is no x to compare.
    if (curve.highest) {
        EXPECT_EQ(landmarks.summary().highestX, float(*curve.highest));
        EXPECT_EQ(landmarks.summary().lowestX, float(*curve.lowest));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CurveLandmarksOf, ::testing::ValuesIn(landmarkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The explorer's keys step from landmark to landmark, and say so at either end.
TEST(NextLandmark, StepsOnwardsAndBackFromAnySampleAndNoneBeyondTheEnds) {
    using picture::TraceDirection;
    const std::vector<int> landmarks = {3, 8, 12};
    struct Case {
        std::optional<int> from;
        TraceDirection direction;
        std::optional<int> next;
    };
    // The start need not be a landmark: from 4 the next is 8, and from 9 the one before is 8 too.
    // From a landmark the step leaves it, so 8 backwards gives 3. Without a start, forwards takes
    // the first and backwards the last.
    for (const Case& step :
         {Case{std::nullopt, TraceDirection::Forwards, 3},
          Case{std::nullopt, TraceDirection::Backwards, 12}, Case{3, TraceDirection::Forwards, 8},
          Case{4, TraceDirection::Forwards, 8}, Case{8, TraceDirection::Backwards, 3},
          Case{9, TraceDirection::Backwards, 8}, Case{12, TraceDirection::Forwards, std::nullopt},
          Case{3, TraceDirection::Backwards, std::nullopt}}) {
        EXPECT_EQ(picture::nextLandmark(landmarks, step.from, step.direction), step.next)
            << "from " << step.from.value_or(-1);
    }
    EXPECT_EQ(picture::nextLandmark({}, std::nullopt, TraceDirection::Forwards), std::nullopt);
}

} // namespace
