#include "picture/LabelGlyphs.h"

#include "picture/FontFile.h"
#include "picture/OutlinePaths.h"
#include "platform/MessagePattern.h"
#include "platform/RuntimeError.h"
#include "platform/Translation.h"
#include "text/QuotedText.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace picture {
namespace {

// FreeType leaves its messages out of a normal build; its header builds the table on request.
const char* freeTypeMessage(FT_Error error) {
#undef FTERRORS_H_
#define FT_ERROR_START_LIST switch (error) {
#define FT_ERRORDEF(e, v, s)                                                                       \
    case v:                                                                                        \
        return s;
#define FT_ERROR_END_LIST }
#include FT_ERRORS_H
    return platform::translated("unknown FreeType error");
}

// One reading of a font file. FreeType allocates through its memory record, so that running out
// of memory is told from a bad file: while FreeType tries the font formats one after the other,
// a failed allocation may come back as some other fault. Once one allocation has failed, every
// later one fails too, so that FreeType never goes on with part of what it asked for, and the
// reading is given up as out of memory.
struct FontReading {
    explicit FontReading(const std::string& fontFile) : file(fontFile) {}
    FontReading(const FontReading&) = delete;
    FontReading& operator=(const FontReading&) = delete;

    const std::string& file;
    FT_MemoryRec_ memory{this, allocate, release, reallocate};
    bool allocationFailed = false;

  private:
    static FontReading& of(FT_Memory memory) { return *static_cast<FontReading*>(memory->user); }

    static void* allocate(FT_Memory memory, long size) {
        FontReading& reading = of(memory);
        void* block = reading.allocationFailed ? nullptr : std::malloc(std::size_t(size));
        reading.allocationFailed = block == nullptr;
        return block;
    }
    static void* reallocate(FT_Memory memory, long, long size, void* block) {
        FontReading& reading = of(memory);
        void* moved = reading.allocationFailed ? nullptr : std::realloc(block, std::size_t(size));
        reading.allocationFailed = moved == nullptr;
        return moved;
    }
    static void release(FT_Memory, void* block) { std::free(block); }
};

// A failed allocation ends the reading even where FreeType goes on: what it built may be partial.
void check(FT_Error error, const FontReading& reading) {
    if (error == FT_Err_Out_Of_Memory || reading.allocationFailed) {
        platform::raiseOutOfMemory();
    }
    if (error != FT_Err_Ok) {
        raiseUnreadableFont(reading.file, freeTypeMessage(error));
    }
}

// Refuses the font for what it holds; out of memory instead where an allocation failed, as
// FreeType may leave a part out quietly (a character map it could not allocate) and the font
// then only seems to lack it.
[[noreturn]] void refuse(const FontReading& reading, const std::string& reason) {
    check(FT_Err_Ok, reading);
    raiseUnreadableFont(reading.file, reason);
}

struct LibraryRelease {
    void operator()(FT_Library library) const { FT_Done_Library(library); }
};
struct FaceRelease {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Library = std::unique_ptr<FT_LibraryRec_, LibraryRelease>;
using Face = std::unique_ptr<FT_FaceRec_, FaceRelease>;

// FreeType's default modules without FREETYPE_PROPERTIES from the environment, which could change
// how the glyphs are hinted and so the labels' pixels.
Library openLibrary(FontReading& reading) {
    FT_Library created = nullptr;
    check(FT_New_Library(&reading.memory, &created), reading);
    Library library(created);
    // It reports nothing itself: a module it could not allocate fails the next check.
    FT_Add_Default_Modules(created);
    return library;
}

// The face over the file's bytes, which must outlive it. The font must be the labels' own: another
// one at the path would draw other digits.
Face openFace(FT_Library library, const FontBytes& bytes, const FontReading& reading) {
    FT_Face face = nullptr;
    FT_Error error = bytes.size == 0 ? FT_Err_Unknown_File_Format
                                     : FT_New_Memory_Face(library, bytes.data.get(),
                                                          FT_Long(bytes.size), 0, &face);
    // Empty or too short for the header of any format FreeType tries, the file is of none it
    // knows.
    if (error == FT_Err_Invalid_Stream_Operation || error == FT_Err_Invalid_Stream_Read) {
        error = FT_Err_Unknown_File_Format;
    }
    check(error, reading);
    Face opened(face);
    const std::string family = face->family_name != nullptr ? face->family_name : "";
    const std::string style = face->style_name != nullptr ? face->style_name : "";
    if (family != LabelFontFamily || style != LabelFontStyle) {
        refuse(reading,
               platform::filledIn(
                   platform::translated("it holds the font %s in the style %s, not %s in the "
                                        "style %s"),
                   {text::quoted(family), text::quoted(style), LabelFontFamily, LabelFontStyle}));
    }
    return opened;
}

// FreeType's 26.6 fixed point to whole pixels, halves upwards.
int roundedPixels(FT_Pos value) {
    return int((value + 32) >> 6);
}

// One glyph's outline copied out of FreeType's slot, so that it can be written out once the font is
// closed.
struct HintedOutline {
    std::vector<FT_Vector> points;
    std::vector<std::remove_pointer_t<decltype(FT_Outline::tags)>> tags;
    std::vector<std::remove_pointer_t<decltype(FT_Outline::contours)>> contourEnds;
    int flags = 0;
    int advance = 0;

    HintedOutline(const FT_Outline& outline, int advanceInPixels)
        : points(outline.points, outline.points + outline.n_points),
          tags(outline.tags, outline.tags + outline.n_points),
          contourEnds(outline.contours, outline.contours + outline.n_contours),
          flags(outline.flags), advance(advanceInPixels) {}

    // FreeType's view of the copy, for walking it.
    FT_Outline view() {
        FT_Outline outline{};
        outline.n_contours = static_cast<decltype(outline.n_contours)>(contourEnds.size());
        outline.n_points = static_cast<decltype(outline.n_points)>(points.size());
        outline.points = points.data();
        outline.tags = tags.data();
        outline.contours = contourEnds.data();
        outline.flags = flags;
        return outline;
    }
};

// The outline as SVG path data and as PDF path operators.
GlyphOutline outlineOf(HintedOutline& hinted, const FontReading& reading) {
    GlyphOutline written{{}, {}, hinted.advance};
    FT_Outline outline = hinted.view();
    check(appendSvgPath(outline, written.path), reading);
    check(appendPdfPath(outline, written.pdfPath), reading);
    return written;
}

// One byte a pixel from FreeType's eight; a negative pitch means the rows are stored bottom up.
std::vector<std::uint8_t> unpackedInk(const FT_Bitmap& bitmap) {
    std::vector<std::uint8_t> ink;
    ink.reserve(std::size_t(bitmap.width) * bitmap.rows);
    const int pitch = bitmap.pitch;
    const unsigned char* top = bitmap.buffer + (pitch < 0 ? -pitch * (int(bitmap.rows) - 1) : 0);
    for (int row = 0; row < int(bitmap.rows); ++row) {
        const unsigned char* bits = top + row * pitch;
        for (unsigned column = 0; column < bitmap.width; ++column) {
            ink.push_back(std::uint8_t((bits[column >> 3] >> (7 - (column & 7))) & 1));
        }
    }
    return ink;
}

FT_UInt glyphIndex(FT_Face face, char character, const FontReading& reading) {
    const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(static_cast<unsigned char>(character)));
    if (index == 0) {
        refuse(reading, platform::filledIn(platform::translated("it has no glyph for '%s'"),
                                           {std::string_view(&character, 1)}));
    }
    return index;
}

// How far from the pen a glyph, the line's ascender or the advance may reach, in lines: a digit
// of DejaVu Sans stays within one. A font with a tiny em and outlines of the largest coordinates
// would otherwise make bitmaps of hundreds of megabytes, and take seconds to render them.
constexpr FT_Pos farthestReach = 4;
// More points and contours than any digit needs, by far: a digit of DejaVu Sans has under 60
// points and at most three contours.
constexpr short mostPoints = 1000;
constexpr short mostContours = 50;

bool withinReach(FT_Pos value, int pixelSize) {
    const FT_Pos reach = farthestReach * pixelSize * 64;
    return value >= -reach && value <= reach;
}

// Refuses a glyph larger or more complex than a label's character can be, before it is rendered.
void checkBounds(const FT_GlyphSlot slot, char character, int pixelSize,
                 const FontReading& reading) {
    FT_BBox box{};
    FT_Outline_Get_CBox(&slot->outline, &box);
    if (slot->outline.n_points > mostPoints || slot->outline.n_contours > mostContours ||
        !withinReach(box.xMin, pixelSize) || !withinReach(box.xMax, pixelSize) ||
        !withinReach(box.yMin, pixelSize) || !withinReach(box.yMax, pixelSize) ||
        !withinReach(slot->advance.x, pixelSize)) {
        refuse(reading, platform::filledIn(
                            platform::translated("its glyph for '%s' is larger than a label's"),
                            {std::string_view(&character, 1)}));
    }
}

} // namespace

struct LabelGlyphs::HintedOutlines {
    std::vector<HintedOutline> glyphs;
};

// Reads everything a label needs out of the font, then lets FreeType go: nothing of it is kept.
class LabelGlyphsLoader {
  public:
    static const LabelGlyphs& load(const std::string& fontFile, int pixelSize) {
        // The program draws from one thread, and a font file does not change while it runs. A file
        // that could not be read is not kept, so that it is tried again.
        static std::map<std::pair<std::string, int>, LabelGlyphs> loaded;
        try {
            auto key = std::make_pair(fontFile, pixelSize);
            auto found = loaded.find(key);
            if (found == loaded.end()) {
                found = loaded.emplace(std::move(key), read(fontFile, pixelSize)).first;
            }
            return found->second;
        } catch (const std::bad_alloc&) {
            platform::raiseOutOfMemory();
        }
    }

    static void writeOutlines(const LabelGlyphs& glyphs) {
        if (!glyphs.outlines_.empty()) {
            return;
        }
        try {
            const FontReading reading(glyphs.fontFile_);
            std::vector<GlyphOutline> written;
            written.reserve(glyphs.hinted_->glyphs.size());
            for (HintedOutline& hinted : glyphs.hinted_->glyphs) {
                written.push_back(outlineOf(hinted, reading));
            }
            glyphs.outlines_ = std::move(written);
        } catch (const std::bad_alloc&) {
            platform::raiseOutOfMemory();
        }
    }

    static LabelGlyphs read(const std::string& file, int pixelSize) {
        const FontBytes bytes = readFontFile(file);
        FontReading reading(file);
        const Library library = openLibrary(reading);
        const Face face = openFace(library.get(), bytes, reading);
        LabelGlyphs glyphs;
        glyphs.fontFile_ = file;
        // FreeType draws a size below one pixel at one pixel anyway.
        glyphs.pixelSize_ = std::max(pixelSize, 1);
        check(FT_Set_Pixel_Sizes(face.get(), 0, FT_UInt(glyphs.pixelSize_)), reading);
        if (!withinReach(face->size->metrics.ascender, glyphs.pixelSize_)) {
            refuse(reading, platform::translated("its lines are taller than a label's"));
        }
        glyphs.ascender_ = roundedPixels(face->size->metrics.ascender);
        for (const char* character = LabelGlyphs::Characters; *character != '\0'; ++character) {
            readGlyph(glyphs, face.get(), *character, reading);
        }
        return glyphs;
    }

  private:
    // Hinted for black and white: the outline is taken before rendering, so that a drawn shape
    // matches the rendered ink.
    static void readGlyph(LabelGlyphs& glyphs, FT_Face face, char character,
                          const FontReading& reading) {
        check(FT_Load_Glyph(face, glyphIndex(face, character, reading),
                            FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP),
              reading);
        FT_GlyphSlot slot = face->glyph;
        if (slot->format != FT_GLYPH_FORMAT_OUTLINE) {
            refuse(reading, platform::translated("its glyphs are not outlines"));
        }
        checkBounds(slot, character, glyphs.pixelSize_, reading);
        const int advance = roundedPixels(slot->advance.x);
        glyphs.hinted_->glyphs.emplace_back(slot->outline, advance);
        check(FT_Render_Glyph(slot, FT_RENDER_MODE_MONO), reading);
        if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
            refuse(reading, platform::translated("FreeType did not render it in black and white"));
        }
        glyphs.bitmaps_.push_back({slot->bitmap_left, slot->bitmap_top, int(slot->bitmap.width),
                                   int(slot->bitmap.rows), unpackedInk(slot->bitmap), advance});
    }
};

LabelGlyphs::LabelGlyphs() : hinted_(std::make_unique<HintedOutlines>()) {}
LabelGlyphs::LabelGlyphs(LabelGlyphs&&) noexcept = default;
LabelGlyphs::~LabelGlyphs() = default;

} // namespace picture

extern "C" __attribute__((visibility("default"))) const picture::LabelGlyphs*
plotgraphLoadLabelGlyphs(const std::string& fontFile, int pixelSize) {
    return &picture::LabelGlyphsLoader::load(fontFile, pixelSize);
}

extern "C" __attribute__((visibility("default"))) void
plotgraphWriteGlyphOutlines(const picture::LabelGlyphs& glyphs) {
    picture::LabelGlyphsLoader::writeOutlines(glyphs);
}
