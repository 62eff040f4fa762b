/*
 * Checks two functions through tables of cases: app::parseCommandLine, which turns arguments into
 * a mode, a file and a problem, and text::utf8CharacterLength, which measures the character at the
 * start of some bytes. A TEST_P body runs once for each row of its table, and the lambda that
 * closes the table makes the row's name the end of the test's name. No program is started and no
 * file is opened; file names are just strings here.
 */
#include "app/CommandLine.h"
#include "text/Utf8Text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Mode = app::Invocation::Mode;

// One row: the arguments after the program's name and what parsing them must give. The rows with
// an error expect Mode::Window and an empty file beside it, so a failed parse may not leave a
// half-read mode behind.
struct CommandLineCase {
    // Ends the test's name, so it must be unique in its table and made of letters, digits or
    // underscores.
    const char* name;
    std::vector<std::string> arguments;
    Mode mode;
    std::string file;
    // Empty for a command line that can be followed.
    std::string error;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay in the
// same namespace as CommandLineCase; without it a failure would show the struct as raw bytes.
void PrintTo(const CommandLineCase& entry, std::ostream* out) {
    *out << entry.name;
}

class ParsedCommandLine : public ::testing::TestWithParam<CommandLineCase> {};

// A file name that starts with a byte order mark, U+FEFF, which is a character like any other.
const std::string markedName = "\xEF\xBB\xBFplot.png";

} // namespace

TEST_P(ParsedCommandLine, GivesTheModeAndFileOrTheProblem) {
    const auto& entry = GetParam();
    // The program's name comes first, as in argv, so the row's own arguments start at index 1.
    std::vector<std::string> arguments{"plotgraph"};
    arguments.insert(arguments.end(), entry.arguments.begin(), entry.arguments.end());
    const app::Invocation invocation = app::parseCommandLine(arguments);
    EXPECT_EQ(invocation.error, entry.error);
    EXPECT_EQ(invocation.mode, entry.mode);
    EXPECT_EQ(invocation.file, entry.file);
}

// Some rows fix which of two problems is named: for --bogus -version=1 it is the value, though it
// comes second, and for plot.png --bogus it is the unknown option, not the stray argument. Unknown
// names are cut at the equals sign and keep their dashes: --=, -a=1 and --b are listed as --, -a
// and --b. The word after --render is its file even if it looks like an option, while --rend is no
// short form of it, so the word after that is judged by itself.
INSTANTIATE_TEST_SUITE_P(
    Table, ParsedCommandLine,
    ::testing::Values(
        CommandLineCase{"NoOptions", {}, Mode::Window, "", ""},
        CommandLineCase{"ShortHelp", {"-h"}, Mode::Help, "", ""},
        CommandLineCase{"HelpWithOneDash", {"-help"}, Mode::Help, "", ""},
        CommandLineCase{"ShortHelpWithTwoDashes", {"--h"}, Mode::Help, "", ""},
        CommandLineCase{"Version", {"--version"}, Mode::Version, "", ""},
        CommandLineCase{"Calls", {"-calls"}, Mode::Calls, "", ""},
        CommandLineCase{"RenderThenFile", {"--render", "a.svg"}, Mode::Render, "a.svg", ""},
        CommandLineCase{"RenderEqualsFile", {"--render=a.png"}, Mode::Render, "a.png", ""},
        CommandLineCase{
            "RenderEqualsFileWithOneDash", {"-render=a.PNG"}, Mode::Render, "a.PNG", ""},
        CommandLineCase{
            "FileLikeAnOption", {"--render", "--calls.png"}, Mode::Render, "--calls.png", ""},
        CommandLineCase{"FileStartingWithByteOrderMark",
                        {"--render", markedName},
                        Mode::Render,
                        markedName,
                        ""},
        CommandLineCase{
            "AbbreviatedOption", {"--ver"}, Mode::Window, "", "Unknown option '--ver'."},
        CommandLineCase{"AbbreviationDoesNotTakeTheNextWord",
                        {"--rend", "--bogus"},
                        Mode::Window,
                        "",
                        "Unknown options: --rend, --bogus."},
        CommandLineCase{"UnknownOptionsWithValuesOrNoName",
                        {"--=", "-a=1", "--b"},
                        Mode::Window,
                        "",
                        "Unknown options: --, -a, --b."},
        CommandLineCase{"UnknownOptionAfterAnArgument",
                        {"plot.png", "--bogus"},
                        Mode::Window,
                        "",
                        "Unknown option '--bogus'."},
        CommandLineCase{"ValueProblemBeforeUnknownOption",
                        {"--bogus", "-version=1"},
                        Mode::Window,
                        "",
                        "Unexpected value after '-version'."},
        CommandLineCase{"MissingValueWithOneDash",
                        {"-render"},
                        Mode::Window,
                        "",
                        "Missing value after '-render'."},
        CommandLineCase{"EmptyFileAfterEquals",
                        {"--render="},
                        Mode::Window,
                        "",
                        "The file name of --render is empty."},
        CommandLineCase{"OptionAfterDoubleDash",
                        {"--", "--calls"},
                        Mode::Window,
                        "",
                        "Unexpected argument '--calls'."},
        CommandLineCase{"SingleDash", {"-"}, Mode::Window, "", "Unexpected argument '-'."},
        CommandLineCase{"HelpTwiceByTwoNames",
                        {"-h", "--help"},
                        Mode::Window,
                        "",
                        "Give one option at a time."},
        // A file name is bytes, text or not: a UTF-16 surrogate is no reason to refuse it.
        CommandLineCase{"FileNameNotUtf8",
                        {"--render", "\xED\xA0\x80.png"},
                        Mode::Render,
                        "\xED\xA0\x80.png",
                        ""}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

struct Utf8Case {
    const char* name;
    // Made from a literal, so it ends at the first zero byte; a row meant to hold one would need
    // an explicit length.
    std::string bytes;
    bool isText;
};

void PrintTo(const Utf8Case& entry, std::ostream* out) {
    *out << entry.name;
}

class Utf8Validation : public ::testing::TestWithParam<Utf8Case> {};

} // namespace

// Whether the bytes read as UTF-8 characters from start to end.
static bool readsAsUtf8(std::string_view bytes) {
    // Takes one character off the front in each pass. "plot\xE2\x82" passes four times with length
    // 1, then fails, as E2 announces three bytes and two are left. Empty input makes no pass and
    // counts as text.
    while (!bytes.empty()) {
        const std::size_t length = text::utf8CharacterLength(bytes);
        // Leaving here also keeps the loop finite: removing 0 bytes would test the same place
        // again without end.
        if (length == 0) {
            return false;
        }
        bytes.remove_prefix(length);
    }
    return true;
}

TEST_P(Utf8Validation, AcceptsOnlyShortestFormsOfUnicodeScalarValues) {
    EXPECT_EQ(readsAsUtf8(GetParam().bytes), GetParam().isText);
}

// The rows sit on both sides of each limit: E0 A0 80 is U+0800, the first to need three bytes,
// while E0 9F BF would spell U+07FF in one byte too many. ED 9F BF is U+D7FF and EE 80 80 is
// U+E000, with the surrogates between them refused; F4 8F BF BF is U+10FFFF and F4 90 80 80 lies
// one past it. CutBeforeAscii splits its literal because a hex escape would take the letter a as
// another digit.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Validation,
    ::testing::Values(
        Utf8Case{"Empty", "", true}, Utf8Case{"Ascii", "plot.png", true},
        Utf8Case{"FirstTwoByte", "\xC2\x80", true},
        Utf8Case{"FirstThreeByte", "\xE0\xA0\x80", true},
        Utf8Case{"LastBeforeSurrogates", "\xED\x9F\xBF", true},
        Utf8Case{"FirstAfterSurrogates", "\xEE\x80\x80", true},
        Utf8Case{"ByteOrderMark", "\xEF\xBB\xBF", true},
        Utf8Case{"FirstFourByte", "\xF0\x90\x80\x80", true},
        Utf8Case{"Largest", "\xF4\x8F\xBF\xBF", true}, Utf8Case{"OverlongSlash", "\xC0\xAF", false},
        Utf8Case{"OverlongTwoByteLead", "\xC1\xBF", false},
        Utf8Case{"OverlongThreeByte", "\xE0\x9F\xBF", false},
        Utf8Case{"OverlongFourByte", "\xF0\x8F\xBF\xBF", false},
        Utf8Case{"FirstSurrogate", "\xED\xA0\x80", false},
        Utf8Case{"LastSurrogate", "\xED\xBF\xBF", false},
        Utf8Case{"PastLargest", "\xF4\x90\x80\x80", false},
        Utf8Case{"LeadPastLargest", "\xF5\x80\x80\x80", false}, Utf8Case{"ByteFF", "a\xFF", false},
        Utf8Case{"LoneContinuation", "\x80", false}, Utf8Case{"CutAtTheEnd", "plot\xE2\x82", false},
        Utf8Case{"CutBeforeAscii",
                 "\xC3"
                 "a",
                 false},
        Utf8Case{"FourByteCutAfterThree", "\xF0\x9F\x98.png", false}),
    [](const auto& info) { return std::string(info.param.name); });
