/*
 * Checks plot::GraphValue one x at a time: exact results inside the curve's domain, and the
 * floating-point error raised outside it or for a condition that was already raised. The
 * floating-point flags outlive each call, so every test starts from cleared flags, by its own call
 * or through the fixture.
 */
#include "platform/BitCast.h"
#include "plot/Plot.h"
#include "tests/support/ErrorExpectations.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using platform::ErrorNumber;
using platform::Single;

namespace {

Single fromBits(std::uint32_t bits) {
    return platform::bit_cast<Single>(bits);
}
std::uint32_t bitsOf(Single value) {
    return platform::bit_cast<std::uint32_t>(value);
}

class GraphValueOutOfRange : public ::testing::Test {
  protected:
    void SetUp() override { platform::clearFloatingPointFlags(); }
    void TearDown() override { platform::clearFloatingPointFlags(); }
};

} // namespace

// Comparing bits leaves no tolerance: a result off by one unit in the last place fails. The rows
// include the schedule's first x, -9 (0xC1100000), and its last, about 8.99 (0x410FD7F2).
TEST(GraphValueReference, MatchesTheReferenceSamplesBitForBit) {
    struct Reference {
        std::uint32_t x, y;
    };
    const Reference references[] = {
        {0xC1100000, 0x3EE22307}, {0xC10FD70A, 0x3F60E286}, {0xC10F0A3C, 0x403788C2},
        {0x38E82000, 0x3D785C1A}, {0x40D3867D, 0x33AA8B71}, {0x410FD7F2, 0x3E18CCE6},
    };
    for (const auto& reference : references) {
        platform::clearFloatingPointFlags();
        EXPECT_EQ(bitsOf(plot::GraphValue(fromBits(reference.x))), reference.y)
            << "x = " << fromBits(reference.x);
    }
}

TEST_F(GraphValueOutOfRange, RaisesTheFloatingPointErrorNamingTheCondition) {
    struct Case {
        Single x;
        const char* message;
    };
    const Case cases[] = {
        {-10.0F, "Floating-point error: division by zero"},
        {-11.0F, "Floating-point error: invalid operation"},
        {std::numeric_limits<Single>::infinity(), "Floating-point error: invalid operation"},
        {-std::numeric_limits<Single>::infinity(), "Floating-point error: invalid operation"},
    };
    for (const Case& outside : cases) {
        SCOPED_TRACE(outside.x);
        // A condition left raised by the previous case would be reported here instead of this x's
        // own.
        platform::clearFloatingPointFlags();
        expectRuntimeError([x = outside.x] { plot::GraphValue(x); }, ErrorNumber::FloatingPoint,
                           outside.message);
    }
}

// The curve is defined at 0.5, so the error can come only from the condition raised beforehand.
TEST_F(GraphValueOutOfRange, SeesAConditionRaisedBeforeItWasCalled) {
    for (int condition :
         {platform::InvalidOperation, platform::DivisionByZero, platform::FloatingPointOverflow}) {
        platform::clearFloatingPointFlags();
        platform::raiseFloatingPointConditions(condition);
        expectRuntimeError([] { plot::GraphValue(0.5F); }, ErrorNumber::FloatingPoint,
                           "Floating-point error: " + platform::describeConditions(condition));
    }
}

TEST_F(GraphValueOutOfRange, IgnoresUnderflowAndInexact) {
    // These conditions are not checked, so x = -9 still gives its reference value.
    platform::raiseFloatingPointConditions(platform::UncheckedConditions);
    EXPECT_EQ(bitsOf(plot::GraphValue(-9.0F)), 0x3EE22307U);
}
