#include "picture/DrawnCurve.h"
#include "plot/Plot.h"
#include "tests/support/FaultyRecordingArea.h"

#include <gtest/gtest.h>

// The samples of a click are the points set in a colour of their own that succeeded: the axes'
// tick points and a failed point are left out, and each call still reaches the area behind.
TEST(CurveKeepingArea, KeepsTheColouredPointsThatWereSetAndPassesEveryCallOn) {
    FaultyRecordingArea behind;
    behind.failCall(platform::DrawingOperation::PSet, 2, platform::Status(-1));
    picture::CurveKeepingArea keeping(behind);
    EXPECT_EQ(keeping.Scale(-9, 9, 9, -9), platform::StatusOk);
    keeping.PSet(1, 1, std::nullopt);
    keeping.PSet(2, 4, platform::Colour(0xFF));
    keeping.PSet(3, 9, platform::Colour(0xFF));
    keeping.PSet(4, 16, platform::Colour(0xFF));
    keeping.Line(0, 0, 1, 1);
    keeping.Print(3);
    EXPECT_EQ(behind.calls().size(), 7U);

    const picture::DrawnCurve curve = keeping.takeCurve();
    EXPECT_EQ(curve.points(), (std::vector<picture::CurvePoint>{{2, 4}, {4, 16}}));
    EXPECT_EQ(curve.sampleAt(1), (platform::CurveSample{1, 4, 16}));
    EXPECT_EQ(curve.sampleAt(2), std::nullopt);
    EXPECT_EQ(curve.sampleAt(-1), std::nullopt);
    EXPECT_EQ(curve.landmarks().samples(), 2);
    EXPECT_EQ(keeping.takeCurve().size(), 0) << "taken once";
}

// With nothing behind it, the area keeps the curve a whole plot draws: its points as the schedule
// makes them, in order, the tick points left out.
TEST(CurveKeepingArea, DrawingNothingKeepsTheCurvesPointsAsTheScheduleMakesThem) {
    std::vector<picture::CurvePoint> scheduled;
    plot::SampleSchedule([&](float x, float y) { scheduled.push_back({x, y}); });
    const picture::CurveDrawing drawing =
        picture::curveDrawnBy([](platform::DrawingArea& area) { plot::PlotGraph(area); });
    EXPECT_FALSE(drawing.stoppedBy);
    ASSERT_EQ(drawing.curve.size(), 1800);
    EXPECT_EQ(drawing.curve.points(), scheduled);
}

TEST(CurveKeepingArea, DrawingNothingKeepsTheSamplesBeforeAnErrorAndTheError) {
    const picture::CurveDrawing drawing = picture::curveDrawnBy([](platform::DrawingArea& area) {
        EXPECT_EQ(area.PSet(-9, 1, 255), platform::StatusOk);
        EXPECT_EQ(area.PSet(0, 0, std::nullopt), platform::StatusOk);
        EXPECT_EQ(area.PSet(-8.99F, 2, 255), platform::StatusOk);
        platform::raiseOverflowError();
    });
    EXPECT_EQ(drawing.curve.points(), (std::vector<picture::CurvePoint>{{-9, 1}, {-8.99F, 2}}));
    ASSERT_TRUE(drawing.stoppedBy);
    EXPECT_EQ(drawing.stoppedBy->number(), platform::ErrorNumber::Overflow);
}
