/*
 * Holds the rounding of UserCoordinates::pixelAt to std::lround near halves, and checks what it
 * does with huge coordinates and NaN.
 */
#include "picture/UserCoordinates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

using picture::UserCoordinates;

// Before any Scale a unit is one pixel, so each coordinate is rounded to its pixel as it is.
TEST(UserCoordinatesRounding, RoundsLikeLroundAlsoAtAndNextToHalves) {
    const UserCoordinates coordinates(platform::PixelSize{100, 100});
    for (float whole = -40; whole <= 40; ++whole) {
        for (float rest : {0.0F, 0.25F, 0.5F, 0.75F}) {
            const float at = whole + rest;
            // The floats right beside a half catch rounding by adding 0.5: 0.49999997F + 0.5F is
            // already 1.0F, though the nearest pixel is 0.
            for (float x : {std::nextafter(at, -1000.0F), at, std::nextafter(at, 1000.0F)}) {
                const platform::PixelPoint pixel = *coordinates.pixelAt(x, -x);
                EXPECT_EQ(pixel.x, std::lround(double(x))) << x;
                EXPECT_EQ(pixel.y, std::lround(-double(x))) << x;
            }
        }
    }
}

TEST(UserCoordinatesRounding, KeepsFarOffCoordinatesInRange) {
    const UserCoordinates coordinates(platform::PixelSize{100, 100});
    // 3e30 does not fit an int, so it is held at 2^20 = 1048576 before any conversion could
    // overflow.
    EXPECT_EQ(*coordinates.pixelAt(3e30F, -3e30F), (platform::PixelPoint{1 << 20, -(1 << 20)}));
    EXPECT_FALSE(coordinates.pixelAt(std::nanf(""), 0));
}
