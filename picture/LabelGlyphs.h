#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace picture {

// The labels' size in pixels at device pixel ratio 1.
inline constexpr int LabelPixelSize = 12;

// The only font the labels are drawn in, by the names it gives itself: another font at the path
// would draw other digits.
inline constexpr const char* LabelFontFamily = "DejaVu Sans";
inline constexpr const char* LabelFontStyle = "Book";

// One character of a label, rendered hinted and monochrome, so that a label printed again over
// itself leaves the same pixels.
struct GlyphBitmap {
    // Where the bitmap's top-left pixel lies from the pen position on the baseline: left to the
    // right, top upwards.
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    // width * rows bytes, row after row: 1 where the glyph has ink, 0 elsewhere.
    std::vector<std::uint8_t> ink;
    // How far the pen moves on, in whole pixels.
    int advance = 0;
};

// The same character as a vector shape, for pictures that are drawn as shapes.
struct GlyphOutline {
    // SVG path data in pixels, the pen position on the baseline at (0, 0), y growing downwards.
    std::string path;
    // The same outline as PDF path operators, in the same pixels, ready to be filled; the
    // quadratic curves raised to cubic ones, which is all PDF has.
    std::string pdfPath;
    int advance = 0;
};

// The characters a label can hold, the ten digits and the minus sign, read with FreeType straight
// from one font file, never through a font database: the labels look the same on every machine.
class LabelGlyphs {
  public:
    // The glyphs at that size, read from the file the first time that file and size are asked
    // for and kept for the life of the process. Raises an error naming the file when it cannot
    // be read, is not DejaVu Sans or holds glyphs larger than a label's, and the out-of-memory
    // error when memory runs out.
    static const LabelGlyphs& load(const std::string& fontFile, int pixelSize);

    int pixelSize() const { return pixelSize_; }
    // From the baseline up to the top of the line, in whole pixels: a label's top-left corner lies
    // this far above its baseline.
    int ascender() const { return ascender_; }

    LabelGlyphs(LabelGlyphs&&) noexcept;
    ~LabelGlyphs();

    // By the character's index in Characters, which must be one.
    const GlyphBitmap& bitmapAt(int index) const { return bitmaps_[std::size_t(index)]; }
    // The outlines are written out at the first request, on the drawing thread: only pictures
    // drawn as shapes need them, and a PNG spent 0.23 M instructions on them. Raises the
    // out-of-memory error, and the error naming the file when FreeType cannot walk an outline.
    const GlyphOutline& outlineAt(int index) const;

    // The character's place in Characters, or -1 for one a label never holds.
    static int characterIndex(char character) {
        if (character >= '0' && character <= '9') {
            return character - '0';
        }
        return character == '-' ? CharacterCount - 1 : -1;
    }

    // The characters a label holds: "0123456789-".
    static constexpr const char* Characters = "0123456789-";
    static constexpr int CharacterCount = 11;

  private:
    // Each character's hinted outline as FreeType left it, kept for outlineAt.
    struct HintedOutlines;

    LabelGlyphs();
    friend class LabelGlyphsLoader;

    std::string fontFile_;
    int pixelSize_ = 0;
    int ascender_ = 0;
    std::vector<GlyphBitmap> bitmaps_;
    std::unique_ptr<HintedOutlines> hinted_;
    // Empty until the first outlineAt.
    mutable std::vector<GlyphOutline> outlines_;
};

} // namespace picture

// The glyph module's entries, which LabelGlyphs::load and outlineAt reach on their first use (see
// PictureModules.cpp): the glyphs of that file and size, read once and kept for the life of the
// process; and their outlines written out, which outlineAt then returns.
extern "C" const picture::LabelGlyphs* plotgraphLoadLabelGlyphs(const std::string& fontFile,
                                                                int pixelSize);
extern "C" void plotgraphWriteGlyphOutlines(const picture::LabelGlyphs& glyphs);
