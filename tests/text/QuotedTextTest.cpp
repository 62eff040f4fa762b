/*
 * Checks how text::quoted, text::abridged and text::printable turn arbitrary bytes into text fit
 * to show. A table fixes the exact quoted form of chosen inputs. A second table and a run of
 * random strings then hand the quoted form to a real bash and expect the original bytes back, so
 * the form must be both harmless to display and exact as a shell word. The bash tests share
 * readBackByBash, which starts one process per call.
 */
#include "text/QuotedText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Quoting {
    const char* name;
    std::string text;
    std::string shown;
};

// GoogleTest finds this by the argument's namespace, so a parameter is printed as its case name
// and not as a dump of the struct's bytes.
void PrintTo(const Quoting& quoting, std::ostream* out) {
    *out << quoting.name;
}

class QuotedText : public ::testing::TestWithParam<Quoting> {};

} // namespace

TEST_P(QuotedText, ShowsTheTextOnOneLineWithNothingATerminalWouldObey) {
    const auto& quoting = GetParam();
    const std::string shown = text::quoted(quoting.text);
    EXPECT_EQ(shown, quoting.shown);
    for (const char byte : shown) {
        // Where char is signed, 0xD0 is -48 and would pass for a control byte below 0x20; as
        // unsigned it is 208.
        const auto code = static_cast<unsigned char>(byte);
        EXPECT_FALSE(code < 0x20 || code == 0x7F) << "control byte " << int(code);
    }
}

// Text with nothing to escape stands in plain quotes, anything else in $'...' with the offending
// bytes escaped. Some literals are split because a hex escape takes every hex digit after it:
// "\xA8b" would be one oversized escape, not 0xA8 and then b. The case names become part of the
// test names, so they must be unique and hold no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, QuotedText,
    ::testing::Values(
        Quoting{"PlainName", "plot.png", "'plot.png'"},
        Quoting{"Cyrillic", "\xD0\x93\xD1\x80\xD0\xB0\xD1\x84.png",
                "'\xD0\x93\xD1\x80\xD0\xB0\xD1\x84.png'"},
        Quoting{"ByteOrderMark", "\xEF\xBB\xBFplot.png", "$'\\xef\\xbb\\xbfplot.png'"},
        Quoting{"OnlyASingleQuote", "it's.png", "$'it\\'s.png'"},
        Quoting{"RightToLeftOverride", "\xE2\x80\xAEgnp.exe", "$'\\xe2\\x80\\xaegnp.exe'"},
        Quoting{"FirstStrongIsolate",
                "a\xE2\x81\xA8"
                "b",
                "$'a\\xe2\\x81\\xa8b'"},
        Quoting{"ArabicLetterMark", "\xD8\x9C", "$'\\xd8\\x9c'"},
        Quoting{"ZeroWidthSpace",
                "a\xE2\x80\x8B"
                "b",
                "$'a\\xe2\\x80\\x8bb'"},
        Quoting{"LineAndParagraphSeparators", "\xE2\x80\xA8\xE2\x80\xA9",
                "$'\\xe2\\x80\\xa8\\xe2\\x80\\xa9'"},
        Quoting{"LastC1Control", "\xC2\x9F", "$'\\xc2\\x9f'"},
        Quoting{"NoBreakSpaceAfterTheC1Controls",
                "a\xC2\xA0"
                "b",
                "'a\xC2\xA0"
                "b'"},
        Quoting{"LeftToRightMarkNeighbours", "\xE2\x80\x8A\xE2\x80\x90",
                "'\xE2\x80\x8A\xE2\x80\x90'"},
        Quoting{"TitleAndClearScreen", "\x1B]0;pwned\a\x1B[2J\x1B[31mX.jpg",
                "$'\\e]0;pwned\\a\\e[2J\\e[31mX.jpg'"},
        Quoting{"Newline", "a\nb.png", "$'a\\nb.png'"},
        Quoting{"TabAndDelete", "a\tb\x7F.png", "$'a\\tb\\x7f.png'"},
        Quoting{"InvalidByte", "\xFF.png", "$'\\xff.png'"},
        Quoting{"OverlongSlash", "\xC0\xAF.png", "$'\\xc0\\xaf.png'"},
        Quoting{"Surrogate", "\xED\xA0\x80.png", "$'\\xed\\xa0\\x80.png'"},
        Quoting{"CutSequence", "plot\xD0", "$'plot\\xd0'"},
        Quoting{"C1ControlSequenceIntroducer",
                "\xC2\x9B"
                "31m.png",
                "$'\\xc2\\x9b31m.png'"},
        Quoting{"SingleQuoteAndBackslashInEscapedText", "it's\\\n", "$'it\\'s\\\\\\n'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AbridgedText, KeepsThePathLimitWholeAndShortensLonger) {
    const std::string longest(4096, 'a');
    EXPECT_EQ(text::abridged(longest), longest);
    // 5200 bytes, over the 4096 that pass whole: the first and last 100 stay and the 5000 between
    // are counted. A different letter for each part shows a cut that is off by even one.
    const std::string longer =
        std::string(100, 's') + std::string(5000, 'm') + std::string(100, 'e');
    EXPECT_EQ(text::abridged(longer),
              std::string(100, 's') + "...[5000 characters left out]..." + std::string(100, 'e'));
}

TEST(PrintableText, EscapesControlsAndBadBytesButLeavesQuotesAlone) {
    EXPECT_EQ(text::printable("plugin \"x\" isn't\n\x1B[2J\xFF"),
              "plugin \"x\" isn't\\n\\e[2J\\xff");
    EXPECT_EQ(text::printable("style \xE2\x80\xAEx\xE2\x80\xA8"),
              "style \\xe2\\x80\\xaex\\xe2\\x80\\xa8");
}

namespace {

// What bash makes of the quoted text as a word of its command line: the bytes it passes on.
std::string readBackByBash(const std::string& quotedText) {
    int output[2];
    if (pipe(output) != 0) {
        return "(no pipe)";
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        // The quoted text goes in bare, so bash itself has to undo the quoting. Were " a  b" not
        // quoted, bash would split it and printf would write "ab", repeating %s for each word.
        const std::string command = "printf %s " + quotedText;
        // In the C locale, so that no character set of the user's changes what bash reads.
        char* const environment[] = {const_cast<char*>("LC_ALL=C"), nullptr};
        execle("/bin/bash", "bash", "-c", command.c_str(), nullptr, environment);
        // Reached only when bash could not be started. _exit leaves the test program's exit
        // handlers and copied output buffers alone, and 127 makes the parent return "(bash
        // failed)".
        _exit(127);
    }
    // While the parent holds a write end open, the read loop below never sees the end of the
    // output and would hang.
    close(output[1]);
    std::string bytes;
    char buffer[4096];
    // Reads to the end before waiting: a child that fills the pipe blocks until somebody reads, so
    // waiting first could deadlock.
    for (ssize_t count; (count = read(output[0], buffer, sizeof buffer)) > 0;) {
        bytes.append(buffer, std::size_t(count));
    }
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? bytes : "(bash failed)";
}

struct RoundTrip {
    const char* name;
    std::string text;
};

void PrintTo(const RoundTrip& trip, std::ostream* out) {
    *out << trip.name;
}

class QuotedTextReadByBash : public ::testing::TestWithParam<RoundTrip> {};

} // namespace

// WebAssembly starts no process, and so no bash to read the text back.
#if defined(__EMSCRIPTEN__)
#define SKIP_WITHOUT_BASH() GTEST_SKIP() << "needs bash, in a process of its own"
#else
// A macro and not a function, since GTEST_SKIP returns from the function it stands in, which has
// to be the test. Here it does nothing but take the semicolon.
#define SKIP_WITHOUT_BASH() static_cast<void>(0)
#endif

TEST_P(QuotedTextReadByBash, GivesBackTheOriginalBytes) {
    SKIP_WITHOUT_BASH();
    const std::string quotedText = text::quoted(GetParam().text);
    EXPECT_EQ(readBackByBash(quotedText), GetParam().text) << "quoted as " << quotedText;
}

// The text is its own expected result. HexDigitsAfterAnEscape puts "ab" after 0x7F: bash's \x
// reads at most two digits, so \x7fab must come back as 0x7F, a, b. No case holds a NUL, which a
// program argument cannot carry.
INSTANTIATE_TEST_SUITE_P(
    Table, QuotedTextReadByBash,
    ::testing::Values(RoundTrip{"Plain", "plot.png"}, RoundTrip{"OnlyASingleQuote", "it's.png"},
                      RoundTrip{"SingleQuotesAlone", "'''"}, RoundTrip{"Backslashes", "a\\b\\\\"},
                      RoundTrip{"BackslashAndQuote", "\\'"},
                      RoundTrip{"DollarAndBackquote", "$HOME`id`$(id).png"},
                      RoundTrip{"Blanks", " a  b\t"}, RoundTrip{"GlobAndTilde", "~/*.png?[a]"},
                      RoundTrip{"EscapeSequences", "\x1B]0;x\a\x1B[2J.png"},
                      RoundTrip{"HexDigitsAfterAnEscape", "\x1B"
                                                          "1f\x7F"
                                                          "ab"},
                      RoundTrip{"C1Controls", "\xC2\x80\xC2\x9B\xC2\x9F"},
                      RoundTrip{"InvalidBytes", "\x80\xFF\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80"},
                      RoundTrip{"BidiOverride", "\xE2\x80\xAEgnp.exe"},
                      RoundTrip{"ZeroWidthAndLineSeparator", "a\xE2\x80\x8B\xE2\x80\xA8z"},
                      RoundTrip{"Cyrillic", "\xD0\x93\xD1\x80\xD0\xB0\xD1\x84"}),
    [](const auto& info) { return std::string(info.param.name); });

// A table holds the cases somebody thought of; random names of every byte but NUL hold others.
TEST(QuotedTextReadByBashRandomly, GivesBackTheOriginalBytesOfRandomNames) {
    SKIP_WITHOUT_BASH();
    // The fixed seed repeats the same names on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 generator(20261221);
    std::uniform_int_distribution<int> length(1, 24);
    std::uniform_int_distribution<int> byte(1, 255);
    // Mostly ASCII, with the quotes, the backslash and every other byte mixed in.
    const std::string likely = "'\\\"$ a.\x1B\n";
    std::uniform_int_distribution<std::size_t> pick(0, likely.size() - 1);
    for (int name = 0; name < 300; ++name) {
        std::string text;
        for (int count = length(generator); count > 0; --count) {
            // 85 of the 255 values divide by 3, so a third of the bytes come from the likely ones;
            // the rest are a fresh draw from 1 to 255, often not valid UTF-8.
            text += byte(generator) % 3 == 0 ? likely[pick(generator)] : char(byte(generator));
        }
        const std::string quotedText = text::quoted(text);
        // Stops at the first mismatch, sparing up to 300 reports of what may be one cause.
        ASSERT_EQ(readBackByBash(quotedText), text) << "quoted as " << quotedText;
    }
}
