/*
 * Runs plot::PlotGraph against an area that records its drawing calls, then compares the recording
 * with the expected picture. A clean plot fixes the order and number of calls; the failure tests
 * make one chosen call fail and expect the recording to be a prefix of the clean one. The last
 * test raises conditions inside calls that succeed and expects an unchanged picture. Positions in
 * the recording and per-operation call numbers both count from zero.
 */
#include "platform/BitCast.h"
#include "plot/Plot.h"
#include "tests/support/ErrorExpectations.h"
#include "tests/support/FaultyRecordingArea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

using picture::LineCall;
using picture::PrintCall;
using picture::PSetCall;
using picture::RecordedCall;
using picture::ScaleCall;
using platform::DrawingOperation;
using platform::Single;

namespace {

// One scale call, 1800 curve points, and two axes of 39 calls each (a line, then 19 ticks of a
// point and a number): 1 + 1800 + 2 * 39 = 1879. The vertical axis therefore starts at 1801 + 39 =
// 1840.
constexpr std::size_t callsOfOnePlot = 1879;
constexpr std::size_t firstCurvePoint = 1;
constexpr std::size_t horizontalAxis = 1801;
constexpr std::size_t verticalAxis = 1840;

std::vector<RecordedCall> plotInto(FaultyRecordingArea& area) {
    // GraphValue reports conditions raised before it was called, so flags left over from earlier
    // work would stop the plot at its first sample.
    platform::clearFloatingPointFlags();
    plot::PlotGraph(area);
    return area.calls();
}

std::vector<RecordedCall> callsOfACleanPlot() {
    FaultyRecordingArea area;
    return plotInto(area);
}

// Checks the 19 ticks that follow an axis: a point without colour, then its number.
void expectTicksAfter(const std::vector<RecordedCall>& calls, std::size_t axis, bool horizontal) {
    for (int tick = -9; tick <= 9; ++tick) {
        // Each tick takes two entries after the axis line. For the horizontal axis at 1801, tick
        // -9 has its point at 1802 and its number at 1803; tick 9 has them at 1838 and 1839.
        const std::size_t point = axis + 1 + 2 * static_cast<std::size_t>(tick + 9);
        const Single at = static_cast<Single>(tick);
        const PSetCall expected =
            horizontal ? PSetCall{at, 0, std::nullopt} : PSetCall{0, at, std::nullopt};
        EXPECT_EQ(calls[point], RecordedCall(expected)) << "tick " << tick;
        EXPECT_EQ(calls[point + 1], RecordedCall(PrintCall{static_cast<platform::Integer>(tick)}));
    }
}

} // namespace

TEST(PlotGraphCalls, ScalesThenDrawsTheCurveInRedThenBothAxesWithTicks) {
    const auto calls = callsOfACleanPlot();
    ASSERT_EQ(calls.size(), callsOfOnePlot);
    EXPECT_EQ(calls[0], RecordedCall(ScaleCall{-9, 9, 9, -9}));
    // Lies below the first x, -9, so that the first point also passes the check for rising x.
    Single previousX = -10;
    for (std::size_t index = firstCurvePoint; index < horizontalAxis; ++index) {
        const auto* point = std::get_if<PSetCall>(&calls[index]);
        // Must end the test on a call of another kind, since the lines below dereference the
        // pointer.
        ASSERT_NE(point, nullptr) << index;
        EXPECT_EQ(point->colour, platform::Colour{255});
        EXPECT_GT(point->x, previousX);
        EXPECT_GT(point->y, 0.0F);
        previousX = point->x;
    }
    EXPECT_EQ(platform::bit_cast<std::uint32_t>(previousX), 0x410FD7F2U);
    EXPECT_EQ(calls[horizontalAxis], RecordedCall(LineCall{-9, 0, 9, 0}));
    expectTicksAfter(calls, horizontalAxis, true);
    EXPECT_EQ(calls[verticalAxis], RecordedCall(LineCall{0, 9, 0, -9}));
    expectTicksAfter(calls, verticalAxis, false);
    const RecordedCall origin = PSetCall{0, 0, std::nullopt};
    // Tick 0 of each axis draws this point. Curve points carry a colour, so they can't add to the
    // count.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), origin), 2);
}

TEST(PlotGraphCalls, DrawsTheSamePictureOnEveryRun) {
    FaultyRecordingArea area;
    plotInto(area);
    // The area keeps the calls of the first plot, so this recording holds both plots one after the
    // other.
    const auto twice = plotInto(area);
    ASSERT_EQ(twice.size(), 2 * callsOfOnePlot);
    EXPECT_TRUE(
        std::equal(twice.begin(), twice.begin() + callsOfOnePlot, twice.begin() + callsOfOnePlot));
}

// The number call counts only calls of the same operation, while position counts all of them. The
// curve makes 1800 PSet calls, so PSet 1800 is the first horizontal tick, at position 1802.
struct FailingCall {
    const char* name;
    DrawingOperation operation;
    int call;
    std::size_t position;
};

// GoogleTest would print the case as its bytes, a pointer among them, and the test's name in
// CTest, which carries the printed value, would change from build to build.
void PrintTo(const FailingCall& failing, std::ostream* out) {
    *out << failing.name;
}

class PlotGraphFailingCall : public ::testing::TestWithParam<FailingCall> {};

TEST_P(PlotGraphFailingCall, StopsAtOnceWithTheStatusErrorAndKeepsWhatWasDrawn) {
    const auto& failing = GetParam();
    const auto cleanCalls = callsOfACleanPlot();
    FaultyRecordingArea area;
    area.failCall(failing.operation, failing.call, -7);
    expectRuntimeError([&area] { plotInto(area); }, platform::ErrorNumber::DrawingCallFailed,
                       std::string("Drawing call ") + platform::operationName(failing.operation) +
                           " failed with status -7");
    const auto& calls = area.calls();
    // The failing call is itself recorded, hence the one added. This check also keeps the
    // comparison below within cleanCalls, which std::equal reads for as many elements as calls
    // has.
    ASSERT_EQ(calls.size(), failing.position + 1);
    EXPECT_TRUE(std::equal(calls.begin(), calls.end(), cleanCalls.begin()));
}

INSTANTIATE_TEST_SUITE_P(
    AtEachKindOfCall, PlotGraphFailingCall,
    ::testing::Values(FailingCall{"Scale", DrawingOperation::Scale, 0, 0},
                      FailingCall{"FirstCurvePoint", DrawingOperation::PSet, 0, 1},
                      FailingCall{"MiddleCurvePoint", DrawingOperation::PSet, 900, 901},
                      FailingCall{"LastCurvePoint", DrawingOperation::PSet, 1799, 1800},
                      FailingCall{"HorizontalAxis", DrawingOperation::Line, 0, horizontalAxis},
                      FailingCall{"FirstHorizontalTick", DrawingOperation::PSet, 1800, 1802},
                      FailingCall{"VerticalAxis", DrawingOperation::Line, 1, verticalAxis},
                      FailingCall{"LastVerticalTick", DrawingOperation::PSet, 1837, 1877}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlotGraphFlags, ConditionsRaisedInsideASucceedingDrawingCallDoNotStopThePlot) {
    using Kind = FaultyRecordingArea::CallKind;
    const int everyCondition =
        platform::InvalidOperation | platform::DivisionByZero | platform::FloatingPointOverflow;
    FaultyRecordingArea area;
    area.raiseConditionsIn(Kind::Scale, 0, everyCondition);
    area.raiseConditionsIn(Kind::PSet, 0, everyCondition);
    area.raiseConditionsIn(Kind::PSet, 1799, everyCondition);
    area.raiseConditionsIn(Kind::Line, 0, everyCondition);
    // PSet 1810 is the eleventh horizontal tick, at x = 1. The calls above cover the scale, both
    // ends of the curve and the first axis line.
    area.raiseConditionsIn(Kind::PSet, 1810, everyCondition);
    EXPECT_EQ(plotInto(area), callsOfACleanPlot());
}
