/*
 * Runs app::listPlotCalls within the test's own process, on string streams, and checks its return
 * value, the listing and the error text. One test lists a whole plot and pins chosen lines by
 * their index from 0; the other makes a drawing call fail and expects the listing to end there.
 */
#include "app/CallListing.h"
#include "plot/Plot.h"
#include "tests/support/FaultyRecordingArea.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST(CallListing, ListsEveryCallOfOnePlotInTheShortestExactForm) {
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(app::listPlotCalls(plot::PlotGraph, out, errors), 0);
    const auto lines = linesOf(out.str());
    ASSERT_EQ(lines.size(), 1879U);
    EXPECT_EQ(lines[0], "Scale -9 9 9 -9");
    EXPECT_EQ(lines[1], "PSet -9 0.4416735 255");
    EXPECT_EQ(lines[2], "PSet -8.99 0.8784565 255");
    // Index 1 is x = -9 and x grows by 0.01 a line, so index 901 stands for x = 0; the small
    // remainder left in x is part of the expected text.
    EXPECT_EQ(lines[901], "PSet 0.000110685825 0.06063471 255");
    EXPECT_EQ(lines[1562], "PSet 6.610167 7.941606e-08 255");
    EXPECT_EQ(lines[1801], "Line -9 0 9 0");
    EXPECT_EQ(lines[1802], "PSet -9 0");
    EXPECT_EQ(lines[1803], "Print -9");
    EXPECT_EQ(lines[1840], "Line 0 9 0 -9");
    EXPECT_EQ(lines[1878], "Print 9");
    EXPECT_EQ(errors.str(), "");
}

TEST(CallListing, ListsTheCallsUpToAFailureThenReportsIt) {
    std::ostringstream out;
    std::ostringstream errors;
    const auto failingFirstLine = [](platform::DrawingArea& area) {
        FaultyRecordingArea faulty(area);
        faulty.failCall(platform::DrawingOperation::Line, 0, -3);
        plot::PlotGraph(faulty);
    };
    EXPECT_EQ(app::listPlotCalls(failingFirstLine, out, errors), 1);
    const auto lines = linesOf(out.str());
    // Indices 0 to 1801: the Line call that failed is still listed, as the last one, and nothing
    // after it.
    ASSERT_EQ(lines.size(), 1802U);
    EXPECT_EQ(lines.back(), "Line -9 0 9 0");
    EXPECT_EQ(errors.str(), "plotgraph: error 480: Drawing call Line failed with status -3\n");
}
