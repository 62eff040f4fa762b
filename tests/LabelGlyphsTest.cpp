/*
 * Checks the bitmaps and outlines of the label glyphs against each other instead of against stored
 * values, at 12 and 24 pixels: the coordinates of an outline must lie in the box of its own
 * bitmap. The path data is first flattened into numbers for that. The loading tests cover the
 * sharing of loaded sets, characters that have no glyph, and the errors for files that give no
 * font.
 */
#include "platform/picture/LabelGlyphs.h"
#include "platform/picture/Canvas.h"
#include "tests/ErrorExpectations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using platform::LabelGlyphs;

namespace {

const LabelGlyphs& labelGlyphs(int pixelSize) {
    return LabelGlyphs::load(platform::Canvas::defaultLabelFontFile(), pixelSize);
}

// The numbers of SVG path data, in order: x and y in turn, as every command here takes points.
std::vector<double> pathNumbers(const std::string& path) {
    // Letters and spaces only separate: "M1 2L3.5 -4Z" gives 1, 2, 3.5, -4. Anything else that
    // strtod cannot read, such as a comma, fails the test.
    std::vector<double> numbers;
    const char* text = path.c_str();
    while (*text != '\0') {
        if (std::isalpha(static_cast<unsigned char>(*text)) || *text == ' ') {
            ++text;
            continue;
        }
        char* end = nullptr;
        numbers.push_back(std::strtod(text, &end));
        // strtod did not move on, so without the break the loop would never end.
        if (end == text) {
            ADD_FAILURE() << "not a number at: " << text;
            break;
        }
        text = end;
    }
    return numbers;
}

class LabelGlyphsAtSize : public testing::TestWithParam<int> {};

} // namespace

TEST_P(LabelGlyphsAtSize, GiveEveryCharacterInkAndAnOutlineInTheSameBox) {
    const LabelGlyphs& glyphs = labelGlyphs(GetParam());
    EXPECT_EQ(glyphs.pixelSize(), GetParam());
    EXPECT_GT(glyphs.ascender(), GetParam() / 2);
    EXPECT_LE(glyphs.ascender(), GetParam());
    for (const char* character = LabelGlyphs::Characters; *character != '\0'; ++character) {
        SCOPED_TRACE(std::string("character ") + *character);
        const platform::GlyphBitmap& bitmap = *glyphs.bitmap(*character);
        // One entry for each pixel, row after row without padding.
        ASSERT_EQ(bitmap.ink.size(), std::size_t(bitmap.width) * std::size_t(bitmap.rows));
        EXPECT_NE(std::count(bitmap.ink.begin(), bitmap.ink.end(), 1), 0);
        EXPECT_GT(bitmap.advance, bitmap.left);
        EXPECT_LE(bitmap.top, glyphs.ascender());

        // The hinted outline lies on the rendered ink's box, give or take a pixel, with y growing
        // downwards from the baseline.
        const platform::GlyphOutline& outline = *glyphs.outline(*character);
        EXPECT_EQ(outline.advance, bitmap.advance);
        ASSERT_EQ(outline.path.front(), 'M');
        EXPECT_EQ(outline.path.back(), 'Z');
        const std::vector<double> numbers = pathNumbers(outline.path);
        // The loop below reads index + 1, which an odd count would put past the end.
        ASSERT_EQ(numbers.size() % 2, 0U);
        for (std::size_t index = 0; index < numbers.size(); index += 2) {
            EXPECT_GE(numbers[index], bitmap.left - 1) << outline.path;
            EXPECT_LE(numbers[index], bitmap.left + bitmap.width + 1) << outline.path;
            // The bitmap's top counts upwards from the baseline and the path's y downwards, hence
            // the minus. With top 9 and 9 rows, y may run from -10 to 1.
            EXPECT_GE(numbers[index + 1], -bitmap.top - 1) << outline.path;
            EXPECT_LE(numbers[index + 1], -bitmap.top + bitmap.rows + 1) << outline.path;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LabelSizes, LabelGlyphsAtSize, testing::Values(12, 24),
                         [](const auto& size) { return std::to_string(size.param) + "Pixels"; });

// Compares addresses, not contents: a second load must return the same object, and the set for 12
// must stay usable after the one for 24 is loaded.
TEST(LabelGlyphsLoading, KeepsOneSetOfGlyphsForEachFileAndSize) {
    const LabelGlyphs& twelve = labelGlyphs(12);
    EXPECT_EQ(&labelGlyphs(12), &twelve);
    const LabelGlyphs& twentyFour = labelGlyphs(24);
    EXPECT_NE(&twentyFour, &twelve);
    EXPECT_EQ(twelve.pixelSize(), 12);
    EXPECT_GT(twentyFour.bitmap('8')->rows, twelve.bitmap('8')->rows);
    // A character outside the set gives null and no error, so callers that pass arbitrary
    // characters have to check.
    EXPECT_EQ(twelve.bitmap('+'), nullptr);
    EXPECT_EQ(twelve.outline(' '), nullptr);
}

TEST(LabelGlyphsLoading, RaisesAnErrorNamingAFileItCannotRead) {
    const std::string missing = "/usr/share/fonts/truetype/dejavu/NoSuchLabelFont.ttf";
    const std::string notAFont = testing::TempDir() + "label-glyphs-not-a-font.ttf";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(notAFont) << "plain text, not a font\n";
    const struct {
        std::string file;
        std::string reason;
    } cases[] = {
        {missing, std::strerror(ENOENT)},
        {notAFont, "unknown file format"},
    };
    for (const auto& unreadable : cases) {
        expectRuntimeError(
            [&] { LabelGlyphs::load(unreadable.file, 12); }, platform::ErrorNumber::CannotReadFile,
            "Cannot read the label font '" + unreadable.file + "': " + unreadable.reason);
    }
    std::remove(notAFont.c_str());
}
