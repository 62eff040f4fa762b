/*
 * Loads the label font at 12 and 24 pixels and holds each character's bitmap against its outline,
 * then checks that loads are shared by file and size and that an unusable file is refused with an
 * error giving its path and the reason. The bad files are made during the tests in a temporary
 * folder: plain text, a pipe, a folder, copies of other fonts, and the label font with a few table
 * fields overwritten.
 */
#include "picture/LabelGlyphs.h"
#include "picture/Canvas.h"
#include "tests/support/ErrorExpectations.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

using picture::LabelGlyphs;

namespace {

// A second load of the same file and size gives the same object, so a test can hold this reference
// while it loads other sizes.
const LabelGlyphs& labelGlyphs(int pixelSize) {
    return LabelGlyphs::load(picture::Canvas::defaultLabelFontFile(), pixelSize);
}

// The numbers of SVG path data, in order: x and y in turn, as every command here takes points.
std::vector<double> pathNumbers(const std::string& path) {
    std::vector<double> numbers;
    const char* text = path.c_str();
    while (*text != '\0') {
        // Numbers end at a space, a letter or the minus sign of the next one: "M1 2L3-4Z" gives 1,
        // 2, 3, -4. The cast is needed because isalpha is undefined for a negative char.
        if (std::isalpha(static_cast<unsigned char>(*text)) || *text == ' ') {
            ++text;
            continue;
        }
        char* end = nullptr;
        numbers.push_back(std::strtod(text, &end));
        // strtod leaves end at text when it reads nothing, and without the break the loop would
        // stay on that character for ever.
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
    // The ascender must be above 6 and at most 12 at 12 pixels, and above 12 and at most 24 at 24
    // pixels.
    EXPECT_GT(glyphs.ascender(), GetParam() / 2);
    EXPECT_LE(glyphs.ascender(), GetParam());
    for (const char* character = LabelGlyphs::Characters; *character != '\0'; ++character) {
        SCOPED_TRACE(std::string("character ") + *character);
        const picture::GlyphBitmap& bitmap =
            glyphs.bitmapAt(LabelGlyphs::characterIndex(*character));
        ASSERT_EQ(bitmap.ink.size(), std::size_t(bitmap.width) * std::size_t(bitmap.rows));
        EXPECT_NE(std::count(bitmap.ink.begin(), bitmap.ink.end(), 1), 0);
        EXPECT_GT(bitmap.advance, bitmap.left);
        // top counts upwards from the baseline, so this keeps a glyph from rising above its line.
        EXPECT_LE(bitmap.top, glyphs.ascender());

        // The hinted outline lies on the rendered ink's box, give or take a pixel, with y growing
        // downwards from the baseline.
        const picture::GlyphOutline& outline =
            glyphs.outlineAt(LabelGlyphs::characterIndex(*character));
        EXPECT_EQ(outline.advance, bitmap.advance);
        ASSERT_EQ(outline.path.front(), 'M');
        EXPECT_EQ(outline.path.back(), 'Z');
        const std::vector<double> numbers = pathNumbers(outline.path);
        // The loop below reads numbers in pairs, and an odd count would take it one past the end.
        ASSERT_EQ(numbers.size() % 2, 0U);
        for (std::size_t index = 0; index < numbers.size(); index += 2) {
            EXPECT_GE(numbers[index], bitmap.left - 1) << outline.path;
            EXPECT_LE(numbers[index], bitmap.left + bitmap.width + 1) << outline.path;
            // The signs turn because top counts upwards and the path's y downwards. With a top of
            // 9 and 9 rows the box runs from -9 to 0, so y may lie between -10 and 1.
            EXPECT_GE(numbers[index + 1], -bitmap.top - 1) << outline.path;
            EXPECT_LE(numbers[index + 1], -bitmap.top + bitmap.rows + 1) << outline.path;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LabelSizes, LabelGlyphsAtSize, testing::Values(12, 24),
                         [](const auto& size) { return std::to_string(size.param) + "Pixels"; });

TEST(LabelGlyphsLoading, KeepsOneSetOfGlyphsForEachFileAndSize) {
    const LabelGlyphs& twelve = labelGlyphs(12);
    // Addresses are compared, since a second copy with equal glyphs would pass a comparison of
    // contents.
    EXPECT_EQ(&labelGlyphs(12), &twelve);
    const LabelGlyphs& twentyFour = labelGlyphs(24);
    EXPECT_NE(&twentyFour, &twelve);
    // The first reference must still hold its own size after another size has been loaded.
    EXPECT_EQ(twelve.pixelSize(), 12);
    const int eight = LabelGlyphs::characterIndex('8');
    EXPECT_GT(twentyFour.bitmapAt(eight).rows, twelve.bitmapAt(eight).rows);
    // A character that labels do not use gives -1 rather than an index.
    EXPECT_EQ(LabelGlyphs::characterIndex('+'), -1);
    EXPECT_EQ(LabelGlyphs::characterIndex(' '), -1);
}

TEST(LabelGlyphsLoading, RaisesAnErrorNamingAFileItCannotRead) {
    const std::string missing = "/usr/share/fonts/truetype/dejavu/NoSuchLabelFont.ttf";
    const std::string notAFont = testing::TempDir() + "label-glyphs-not-a-font.ttf";
    // The unnamed stream closes at the end of the statement, so the text is in the file before
    // load opens it.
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

namespace {

std::string fileBytes(const std::string& file) {
    std::ifstream stream(file, std::ios::binary);
    // istreambuf_iterator hands over every byte, where istream_iterator would skip those that look
    // like white space.
    return {std::istreambuf_iterator<char>(stream), {}};
}

// A 16-bit field of one of a font's tables, by the table's tag and the field's offset in it.
struct FontField {
    const char* table;
    std::size_t offset;
    // Just the low 16 bits are stored, so a negative field is written as 0x10000 less its size: -3
    // becomes 0xFFFD.
    int value;
};

// The labels' font with those fields set, as a crafted file could have them.
std::string labelFontWith(std::initializer_list<FontField> fields) {
    std::string font = fileBytes(picture::Canvas::defaultLabelFontFile());
    // Font files store the high byte first: the bytes 1 and 0 read as 256. font.at throws if a
    // position lies outside the file.
    auto number = [&font](std::size_t at, int bytes) {
        std::size_t value = 0;
        for (int index = 0; index < bytes; ++index) {
            // Without the cast a byte of 0x80 or more could be negative as a char and set all the
            // bits above it.
            value = value << 8 | static_cast<unsigned char>(font.at(at + std::size_t(index)));
        }
        return value;
    };
    // The file opens with 12 bytes that hold the number of tables at 4. A 16-byte record for each
    // table follows, with its tag at 0 and the table's offset from the start of the file at 8, so
    // the third record is at 12 + 32 = 44.
    const std::size_t tables = number(4, 2);
    for (const FontField& field : fields) {
        for (std::size_t index = 0; index < tables; ++index) {
            const std::size_t record = 12 + 16 * index;
            // The four bytes are compared with the whole of field.table, so a tag must be exactly
            // four characters long.
            if (font.compare(record, 4, field.table) == 0) {
                const std::size_t at = number(record + 8, 4) + field.offset;
                // The two bytes are overwritten in place, so the file keeps its length and the
                // offsets of the other tables stay right.
                font.at(at) = char((field.value >> 8) & 0xFF);
                font.at(at + 1) = char(field.value & 0xFF);
            }
        }
    }
    return font;
}

// What stands at the font's path, made in a folder of the test's own.
struct FontPathCase {
    const char* name;
    std::function<void(const std::string& path)> make;
    std::string reason;
};

void PrintTo(const FontPathCase& row, std::ostream* out) {
    *out << row.name;
}

void writeFont(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::function<void(const std::string&)> copyOf(const std::string& font) {
    // The font's path is captured by value, because the string passed in may be a temporary that
    // is gone when the row runs.
    return [font](const std::string& path) { writeFont(path, fileBytes(font)); };
}

const std::string debianFonts = "/usr/share/fonts/truetype/dejavu/";

class LabelFontAtThePath : public ::testing::TestWithParam<FontPathCase> {};

} // namespace

TEST_P(LabelFontAtThePath, IsRefusedWithTheFontErrorAtOnce) {
    const FontPathCase& row = GetParam();
    const std::string folder = testing::TempDir() + "label-font-" + row.name;
    // Anything left by an earlier run must go first: mkfifo, for one, fails when something already
    // stands at the path.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    // The name is the same in every row, so a refusal can come just from what stands at the path.
    const std::string path = folder + "/DejaVuSans.ttf";
    row.make(path);
    if (!std::filesystem::exists(std::filesystem::symlink_status(path))) {
        GTEST_SKIP() << "nothing could be made at the path: a font is not installed";
    }
    expectRuntimeError([&] { LabelGlyphs::load(path, 12); }, platform::ErrorNumber::CannotReadFile,
                       "Cannot read the label font '" + path + "': " + row.reason);
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LabelFontAtThePath,
    ::testing::Values(
        // Opened without waiting for a writer, which would never come.
        FontPathCase{"NamedPipe", [](const std::string& path) { mkfifo(path.c_str(), 0600); },
                     "it is not a regular file"},
        FontPathCase{"Folder",
                     [](const std::string& path) { std::filesystem::create_directory(path); },
                     "it is not a regular file"},
        FontPathCase{"Empty", [](const std::string& path) { writeFont(path, ""); },
                     "unknown file format"},
        FontPathCase{"AnotherFamily", copyOf(debianFonts + "DejaVuSerif.ttf"),
                     "it holds the font 'DejaVu Serif' in the style 'Book', not DejaVu Sans in "
                     "the style Book"},
        FontPathCase{"AnotherStyle", copyOf(debianFonts + "DejaVuSans-Bold.ttf"),
                     "it holds the font 'DejaVu Sans' in the style 'Bold', not DejaVu Sans in "
                     "the style Book"},
        // An em of 16 units in place of 2048 makes every outline 128 times the size; the head
        // table holds it at 18, the hhea table the line's ascender and descender at 4 and 6.
        FontPathCase{"TinyEm",
                     [](const std::string& path) {
                         // Ascender and descender are counted in em units too, so they grow 128
                         // times with the outlines, and the height of the line is what gets
                         // reported.
                         writeFont(path, labelFontWith({{"head", 18, 16}}));
                     },
                     "its lines are taller than a label's"},
        FontPathCase{"TinyEmWithShortLines",
                     [](const std::string& path) {
                         // An ascender of 12 and a descender of -3 make a line of 15 units in an
                         // em of 16, small enough to pass as a label's. The outlines are still 128
                         // times too large, so the refusal now comes from a glyph.
                         writeFont(path, labelFontWith({{"head", 18, 16},
                                                        {"hhea", 4, 12},
                                                        {"hhea", 6, 0x10000 - 3}}));
                     },
                     "its glyph for '0' is larger than a label's"}),
    [](const auto& info) { return std::string(info.param.name); });
