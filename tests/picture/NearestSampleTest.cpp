/*
 * Checks the search for the curve sample that belongs to a pixel column, first on a table of small
 * curves and then against a plain scan of a dense one. Both tests use one coordinate system in
 * which a column's number is also the x of its centre. The sample whose own column is nearest
 * wins, then the one whose x is nearest the centre, then the earlier. Samples are given in
 * ascending x.
 */
#include "picture/NearestSample.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// A picture 11 pixels wide from x = 0 to x = 10: column c holds x from c - 0.5 to c + 0.5.
picture::UserCoordinates tenUnitsWide() {
    picture::UserCoordinates coordinates({11, 11});
    // The corners lie on the centres of the outermost pixels, which is why 10 units need 11 pixels
    // for one pixel a unit.
    coordinates.scale(0, 10, 10, 0);
    return coordinates;
}

std::vector<picture::CurvePoint> atXs(std::vector<float> xs) {
    std::vector<picture::CurvePoint> points;
    for (float x : xs) {
        points.push_back({x, 0});
    }
    return points;
}

TEST(NearestSampleIndex, TakesTheNearestColumnThenTheNearestXTheEarlierOnATie) {
    struct Case {
        const char* what;
        std::vector<float> xs;
        int column;
        std::optional<int> nearest;
    };
    // 3.75 and 4.25 are exact in binary, so both lie precisely 0.25 from the centre of column 4
    // and the tie is a real one.
    const Case cases[] = {
        {"none drawn", {}, 4, std::nullopt},
        {"one sample anywhere", {7}, 2, 0},
        {"in the column", {1, 4, 9}, 4, 1},
        {"the nearer of the columns either side", {1, 6.2f, 9}, 5, 1},
        {"of two columns as near, the x nearer the centre", {3.4f, 6.2f}, 5, 1},
        {"of two columns as near and as far, the earlier", {3, 7}, 5, 0},
        {"in one column, the x nearest its centre", {3.7f, 4.1f, 4.3f}, 4, 1},
        {"in one column, equally near, the earlier", {3.75f, 4.25f}, 4, 0},
        {"before the first", {5, 6, 7}, 0, 0},
        {"after the last", {1, 2, 3}, 10, 2},
    };
    const picture::UserCoordinates coordinates = tenUnitsWide();
    for (const Case& lookup : cases) {
        const auto points = atXs(lookup.xs);
        EXPECT_EQ(picture::nearestSampleIndex(points, coordinates, lookup.column), lookup.nearest)
            << lookup.what;
    }
}

// Every column of a dense curve against a look at every sample: the search halves the samples, so
// a mistake at a boundary of its halves would show in some column.
TEST(NearestSampleIndex, AgreesWithALookAtEverySampleInEveryColumn) {
    const picture::UserCoordinates coordinates = tenUnitsWide();
    std::vector<picture::CurvePoint> points;
    // The steps of 0.03 put about 33 samples in a column and end at 9.99.
    for (int step = 0; step <= 333; ++step) {
        points.push_back({float(step) * 0.03f, 0});
    }
    // Columns -2 and 12 lie outside the picture, where the first or the last sample's column is
    // the nearest.
    for (int column = -2; column <= 12; ++column) {
        const double centre = coordinates.userPointAt({column, 0}).x;
        std::optional<int> expected;
        for (int index = 0; index < int(points.size()); ++index) {
            // Pairs compare by their first part and then by their second, which gives column
            // distance before distance in x. The strict comparison below keeps the earlier sample
            // on a tie.
            const auto best = [&](int at) {
                const int distance = std::abs(coordinates.pixelAt(points[at].x, 0)->x - column);
                return std::pair(distance, std::fabs(points[at].x - centre));
            };
            if (!expected || best(index) < best(*expected)) {
                expected = index;
            }
        }
        EXPECT_EQ(picture::nearestSampleIndex(points, coordinates, column), expected) << column;
    }
}

} // namespace
