/*
 * Checks how filledIn puts arguments into a pattern's plain and numbered placeholders, with one
 * named test for each row of the table.
 */
#include "platform/MessagePattern.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct Filling {
    const char* name;
    const char* pattern;
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup, which is why it stands in Filling's
// namespace.
void PrintTo(const Filling& filling, std::ostream* out) {
    *out << filling.name;
}

class MessagePattern : public ::testing::TestWithParam<Filling> {};

} // namespace

// Each pattern filled with the same two arguments, one of which looks like a placeholder itself.
TEST_P(MessagePattern, FillsThePlaceholdersOnceEachAndKeepsEverythingElse) {
    const auto& filling = GetParam();
    EXPECT_EQ(platform::filledIn(filling.pattern, {"'a.png'", "100%s"}), filling.message);
}

// Positions count from 1 and two arguments are given, so %0$s, %3$s and a third %s stay in the
// text as written.
INSTANTIATE_TEST_SUITE_P(
    Table, MessagePattern,
    ::testing::Values(Filling{"InOrder", "Cannot write %s: %s", "Cannot write 'a.png': 100%s"},
                      Filling{"ReorderedByPosition", "%2$s, %1$s", "100%s, 'a.png'"},
                      Filling{"OneArgumentTwice", "%1$s or %1$s", "'a.png' or 'a.png'"},
                      Filling{"PercentSign", "100%% of %s", "100% of 'a.png'"},
                      Filling{"NoPlaceholder", "Out of memory", "Out of memory"},
                      Filling{"OtherDirectivesAsTheyAre", "%d %5s %", "%d %5s %"},
                      Filling{"MoreThanGiven", "%s %s %s %3$s", "'a.png' 100%s %s %3$s"},
                      Filling{"PositionZero", "%0$s", "%0$s"}),
    [](const auto& info) { return std::string(info.param.name); });
