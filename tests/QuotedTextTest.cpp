/*
 * Checks how text is made fit to show in a message. Quoting puts plain text in single quotes and
 * switches to the shell's $'...' form with escapes when the text holds control or invalid bytes;
 * the printable form escapes without adding quotes, and abridging cuts the middle out of long
 * text.
 */
#include "platform/QuotedText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Quoting {
    const char* name;
    std::string text;
    std::string shown;
};

void PrintTo(const Quoting& quoting, std::ostream* out) {
    *out << quoting.name;
}

class QuotedText : public ::testing::TestWithParam<Quoting> {};

} // namespace

TEST_P(QuotedText, ShowsTheTextOnOneLineWithNothingATerminalWouldObey) {
    const auto& quoting = GetParam();
    const std::string shown = platform::quoted(quoting.text);
    EXPECT_EQ(shown, quoting.shown);
    // Scans the result itself, so a mistaken table entry cannot let a control byte pass.
    for (const char byte : shown) {
        // Where char is signed, bytes from 0x80 up would be negative without the cast and count as
        // below 0x20.
        const auto code = static_cast<unsigned char>(byte);
        EXPECT_FALSE(code < 0x20 || code == 0x7F) << "control byte " << int(code);
    }
}

// Valid UTF-8 such as the Cyrillic name stays as it is. The C1 case splits its literal because a
// hex escape would otherwise take in the digits 31 that follow.
INSTANTIATE_TEST_SUITE_P(
    Table, QuotedText,
    ::testing::Values(
        Quoting{"PlainName", "plot.png", "'plot.png'"},
        Quoting{"Cyrillic", "\xD0\x93\xD1\x80\xD0\xB0\xD1\x84.png",
                "'\xD0\x93\xD1\x80\xD0\xB0\xD1\x84.png'"},
        Quoting{"ByteOrderMarkIsText", "\xEF\xBB\xBFplot.png", "'\xEF\xBB\xBFplot.png'"},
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

// 4096 characters stay whole; 100 + 5000 + 100 keep the first and last hundred.
TEST(AbridgedText, KeepsThePathLimitWholeAndShortensLonger) {
    const std::string longest(4096, 'a');
    EXPECT_EQ(platform::abridged(longest), longest);
    const std::string longer =
        std::string(100, 's') + std::string(5000, 'm') + std::string(100, 'e');
    EXPECT_EQ(platform::abridged(longer),
              std::string(100, 's') + "...[5000 characters left out]..." + std::string(100, 'e'));
}

TEST(PrintableText, EscapesControlsAndBadBytesButLeavesQuotesAlone) {
    EXPECT_EQ(platform::printable("plugin \"x\" isn't\n\x1B[2J\xFF"),
              "plugin \"x\" isn't\\n\\e[2J\\xff");
}
