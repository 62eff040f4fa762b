/*
 * Performs each operation on the hardware, between clearing and reading its flags, then asks the
 * rules for the conditions of the same operands, where needed with the hardware's result.
 * Operations on two operands run for every ordered pair, the others once for each operand.
 * Mismatches are collected as texts, and a single expectation at the end reports them.
 */
#include "platform/RaisedConditions.h"
#include "platform/Arithmetic.h"
#include "platform/BitCast.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

// The rules by which the arithmetic raises its conditions where the machine keeps no flags, held
// to the hardware's flags on a machine that keeps them: for every pair of a table of awkward
// operands, each operation's checked conditions as the rules read them from its operands and
// result, and as the hardware raised them.
namespace {

namespace conditions = platform::conditions;
using Limits = std::numeric_limits<double>;

// Built once, on the first call: 21 magnitudes with both signs make 42 operands and so 1764
// ordered pairs.
const std::vector<double>& awkwardOperands() {
    static const std::vector<double> operands = [] {
        std::vector<double> values;
        // Several values sit at the edges of a single's range: 0x1.fffffe1p127 lies just above the
        // largest single but rounds back to it, 3.5e38 overflows to infinity, and 1e-45 rounds to
        // the smallest subnormal.
        for (const double magnitude : {0.0,
                                       1.0,
                                       2.0,
                                       3.0,
                                       0.5,
                                       0.6,
                                       5.0,
                                       10.0,
                                       11.0,
                                       1e-300,
                                       1e300,
                                       Limits::max(),
                                       Limits::min(),
                                       Limits::denorm_min(),
                                       0x1p127,
                                       0x1.fffffe1p127,
                                       3.5e38,
                                       1e-45,
                                       Limits::infinity(),
                                       Limits::quiet_NaN(),
                                       Limits::signaling_NaN()}) {
            values.push_back(magnitude);
            // Negating also yields -0.0 and NaNs with the sign bit set.
            values.push_back(-magnitude);
        }
        return values;
    }();
    return operands;
}

// The double as a single; a NaN keeps its sign and the top of its fraction, and so its kind.
float narrowedBits(double value) {
    if (!std::isnan(value)) {
        return static_cast<float>(value);
    }
    // A cast would turn a signalling NaN into a quiet one, so the single is put together from the
    // bits.
    const auto bits = platform::bit_cast<std::uint64_t>(value);
    const auto sign = static_cast<std::uint32_t>(bits >> 32) & 0x8000'0000U;
    // Keeps the top 23 of the 52 fraction bits. The bit that tells quiet from signalling moves
    // from 51 to 22, the top of the single's fraction.
    const auto fraction = static_cast<std::uint32_t>(bits >> 29) & 0x007F'FFFFU;
    // An all-zero fraction under this exponent would mean infinity, so at least one bit is set to
    // keep it a NaN.
    return platform::bit_cast<float>(sign | 0x7F80'0000U | (fraction != 0 ? fraction : 1U));
}

// Clearing first drops what earlier code raised, such as the conversions between two measurements.
// The operation has to read and write volatile variables, or the compiler could compute it
// beforehand or move it past the reading of the flags.
template <typename Operation> int hardwareConditionsOf(Operation operation) {
    std::feclearexcept(FE_ALL_EXCEPT);
    operation();
    const int raised = std::fetestexcept(platform::CheckedConditions);
    std::feclearexcept(FE_ALL_EXCEPT);
    return raised;
}

std::string describe(const char* operation, double left, double right, int rules, int hardware) {
    char text[160];
    // %a prints the exact value in hexadecimal, so a failing operand can be copied back into a
    // test.
    std::snprintf(text, sizeof text, "%s(%a, %a): the rules read %#x, the hardware raised %#x",
                  operation, left, right, rules, hardware);
    return text;
}

} // namespace

TEST(RaisedConditions, AreTheHardwaresForEveryOperationOfTheCurveOnAwkwardOperands) {
    if constexpr (!platform::MachineKeepsFlags) {
        GTEST_SKIP() << "this machine keeps no floating-point flags to hold the rules to; the "
                        "native build holds them";
    }
    std::vector<std::string> differences;
    const auto compare = [&differences](const char* name, double left, double right, int rules,
                                        int hardware) {
        if (rules != hardware) {
            differences.push_back(describe(name, left, right, rules, hardware));
        }
    };
    for (const double left : awkwardOperands()) {
        for (const double right : awkwardOperands()) {
            // Volatile, so that each operation really runs inside its measured lambda.
            volatile double a = left;
            volatile double b = right;
            volatile double result = 0;
            int hardware = hardwareConditionsOf([&] { result = a + b; });
            compare("sum", left, right, conditions::ofSum(left, right, double(result)), hardware);
            hardware = hardwareConditionsOf([&] { result = a * b; });
            // The result alone does not tell the condition: 1e300 * 1e300 gives infinity with an
            // overflow, while infinity * 1 gives infinity and raises nothing.
            compare("product", left, right, conditions::ofProduct(left, right, double(result)),
                    hardware);
            hardware = hardwareConditionsOf([&] { result = a / b; });
            compare("quotient", left, right, conditions::ofQuotient(left, right, double(result)),
                    hardware);
            hardware = hardwareConditionsOf([&] { result = std::pow(double(a), double(b)); });
            compare("pow", left, right, conditions::ofPower(left, right, double(result)), hardware);
            // These casts may raise conditions themselves, but outside a measured lambda. They
            // also make a signalling NaN quiet, so the single sum and the loop test do not meet
            // one.
            const auto singleLeft = static_cast<float>(left);
            const auto singleRight = static_cast<float>(right);
            volatile float x = singleLeft;
            volatile float y = singleRight;
            volatile float single = 0;
            hardware = hardwareConditionsOf([&] { single = x + y; });
            compare("single sum", singleLeft, singleRight,
                    conditions::ofSum(singleLeft, singleRight, float(single)), hardware);
            volatile bool goesOn = false;
            // The left operand is both counter and step, so the test runs with steps of either
            // sign, zero and NaN.
            hardware = hardwareConditionsOf([&] { goesOn = platform::loopContinues(x, y, x); });
            compare("loop test", singleLeft, singleRight,
                    conditions::ofLoopTest(singleLeft, singleRight, singleLeft), hardware);
        }
        // From here on there is one operand; the 0 given to compare only fills the right-hand
        // place in the text.
        volatile double a = left;
        volatile double result = 0;
        int hardware = hardwareConditionsOf([&] { result = std::cos(double(a)); });
        compare("cos", left, 0, conditions::ofCosine(left), hardware);
        volatile float single = 0;
        hardware = hardwareConditionsOf([&] { single = static_cast<float>(a); });
        compare("to single", left, 0, conditions::ofRoundingToSingle(left, float(single)),
                hardware);
        // A single with the double's payload, a signalling NaN kept signalling.
        const float narrowed = narrowedBits(left);
        volatile float source = narrowed;
        // A signalling NaN raises invalid when widened, a quiet one does not, which is why the
        // source had to keep its kind.
        hardware = hardwareConditionsOf([&] { result = double(source); });
        compare("to double", narrowed, 0, conditions::ofWidening(narrowed), hardware);
    }
    // Waiting until the end lets the whole table run, so the count shows whether one operand or a
    // whole rule is off.
    EXPECT_TRUE(differences.empty())
        << differences.size()
        << " differences, the first: " << (differences.empty() ? "" : differences.front());
}
