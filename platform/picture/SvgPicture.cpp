/*
 * Turns drawing calls into whole-pixel shapes as they arrive and keeps them in three growing
 * stores: a list of coloured points, the path data of the lines, and the elements that place the
 * labels' characters. document() only reads these stores, so drawing can go on after it and it can
 * be called again. It writes background, points, lines and labels in that order, so a later layer
 * covers an earlier one whatever the order of the calls. PSet and Line move a shared drawing
 * position, kept in pixels, where Print puts its label.
 */
#include "platform/picture/SvgPicture.h"

#include "platform/RuntimeError.h"
#include "platform/Translation.h"
#include "platform/picture/LabelGlyphs.h"
#include "platform/picture/LinePixels.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace platform {
namespace {

// to_chars ignores the locale, so no digit grouping gets into the path data. Its error result goes
// unread because a 32-bit int takes at most 11 of the 16 characters.
void appendNumber(std::string& text, int number) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    text.append(digits, end);
}

void appendColour(std::string& text, Rgb colour) {
    constexpr const char* hexDigits = "0123456789abcdef";
    text += '#';
    // Bits above the low 24, such as an alpha byte, are dropped: 0xFF1A2B3C becomes #1a2b3c.
    for (int shift = 20; shift >= 0; shift -= 4) {
        text += hexDigits[(colour >> shift) & 0xF];
    }
}

// One rectangle of whole pixels as a closed subpath.
void appendRectangle(std::string& path, PixelRect rectangle) {
    // Right and bottom are exclusive: {2, 3, 5, 4} becomes M2 3h3v1h-3z, three pixels of row 3,
    // with z drawing the left edge.
    const int width = rectangle.right - rectangle.left;
    path += 'M';
    appendNumber(path, rectangle.left);
    path += ' ';
    appendNumber(path, rectangle.top);
    path += 'h';
    appendNumber(path, width);
    path += 'v';
    appendNumber(path, rectangle.bottom - rectangle.top);
    path += 'h';
    appendNumber(path, -width);
    path += 'z';
}

// Whole pixels stay whole: no viewer smooths the edges of the points and lines.
void appendPath(std::string& document, Rgb colour, const std::string& path) {
    if (path.empty()) {
        return;
    }
    document += "<path shape-rendering=\"crispEdges\" fill=\"";
    appendColour(document, colour);
    document += "\" d=\"";
    document += path;
    document += "\"/>\n";
}

// Both points belong to the rectangle and may come in either order; the + 1 makes its far edges
// exclusive, so (5, 2) and (3, 2) give {3, 2, 6, 3}.
PixelRect spanning(PixelPoint first, PixelPoint last) {
    return {std::min(first.x, last.x), std::min(first.y, last.y), std::max(first.x, last.x) + 1,
            std::max(first.y, last.y) + 1};
}

// Hands each straight run of the line's pixels to addRun as one rectangle: a row of pixels for a
// line that is more wide than tall, a column otherwise, so that an axis is one rectangle.
template <typename AddRun> void walkLine(PixelPoint from, PixelPoint to, AddRun addRun) {
    const bool alongRows = std::abs(to.x - from.x) >= std::abs(to.y - from.y);
    PixelPoint runStart = from;
    PixelPoint previous = from;
    forEachLinePixel(from, to, [&](PixelPoint pixel) {
        // A run ends when the line steps sideways: pixels (0,0), (1,0), (2,1), (3,1) give {0, 0,
        // 2, 1} and {2, 1, 4, 2}.
        if (alongRows ? pixel.y != runStart.y : pixel.x != runStart.x) {
            addRun(spanning(runStart, previous));
            runStart = pixel;
        }
        previous = pixel;
    });
    // No further pixel closes the last run, so it is handed over here; a line of one pixel gets
    // its only rectangle this way.
    addRun(spanning(runStart, to));
}

PixelRect intersected(PixelRect a, PixelRect b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// The glyph's id in the document; a character a label holds is a digit or the minus sign.
void appendGlyphId(std::string& text, char character) {
    text += "glyph-";
    if (character == '-') {
        text += "minus";
    } else {
        text += character;
    }
}

// The character has to be one of Characters, as strchr returns null for others; addLabel asks only
// after finding an outline.
int characterIndex(char character) {
    return int(std::strchr(LabelGlyphs::Characters, character) - LabelGlyphs::Characters);
}

} // namespace

SvgPicture::SvgPicture(PixelSize size, CanvasColours colours, std::string labelFontFile)
    : size_(size), colours_(colours), labelFontFile_(std::move(labelFontFile)), coordinates_(size) {
}

// Affects later calls only: what is already stored, and the drawing position, are in pixels and
// stay put.
Status SvgPicture::Scale(Integer x1, Integer y1, Integer x2, Integer y2) {
    if (!hasPixels()) {
        return StatusNoImage;
    }
    return coordinates_.scale(x1, y1, x2, y2) ? StatusOk : StatusEmptyScale;
}

Status SvgPicture::PSet(Single x, Single y, std::optional<Colour> colour) {
    if (!hasPixels()) {
        return StatusNoImage;
    }
    const auto pixel = coordinates_.pixelAt(x, y);
    if (!pixel) {
        return StatusBadCoordinate;
    }
    // A point outside draws nothing but still moves the position. Without this test, x equal to
    // the width would be stored as the first pixel of the next row.
    if (coordinates_.contains(*pixel)) {
        addPoint(*pixel, colour ? rgbFromColour(*colour) : colours_.foreground);
    }
    position_ = *pixel;
    return StatusOk;
}

Status SvgPicture::Line(Single x1, Single y1, Single x2, Single y2) {
    if (!hasPixels()) {
        return StatusNoImage;
    }
    const auto from = coordinates_.pixelAt(x1, y1);
    const auto to = coordinates_.pixelAt(x2, y2);
    if (!from || !to) {
        return StatusBadCoordinate;
    }
    // Either end may lie outside the picture, as addRectangle clips each run. Both ends were
    // converted first, so a bad coordinate draws nothing and leaves the position alone.
    addLine(*from, *to);
    position_ = *to;
    return StatusOk;
}

void SvgPicture::Print(Integer value) {
    if (!hasPixels()) {
        throw RuntimeError(ErrorNumber::DrawingCallFailed,
                           translated("Drawing call Print failed: the drawing area has no image"));
    }
    if (glyphs_ == nullptr) {
        glyphs_ = &LabelGlyphs::load(labelFontFile_, LabelPixelSize);
    }
    addLabel(std::to_string(value));
}

void SvgPicture::addPoint(PixelPoint pixel, Rgb colour) {
    try {
        const auto found = std::find(pointColours_.begin(), pointColours_.end(), colour);
        // Taken before push_back, which can invalidate the iterator; for a new colour it equals
        // the old size, the very place push_back fills.
        const int colourIndex = int(found - pointColours_.begin());
        if (found == pointColours_.end()) {
            pointColours_.push_back(colour);
        }
        // With a width of 100, (5, 2) is stored as 205. Setting a pixel again adds another entry,
        // and appendPoints picks the last one.
        pointsSet_.push_back({pixel.y * size_.width + pixel.x, colourIndex});
    } catch (const std::bad_alloc&) {
        raiseOutOfMemory();
    }
}

void SvgPicture::addLine(PixelPoint from, PixelPoint to) {
    try {
        walkLine(from, to, [this](PixelRect run) { addRectangle(run); });
    } catch (const std::bad_alloc&) {
        raiseOutOfMemory();
    }
}

void SvgPicture::addRectangle(PixelRect rectangle) {
    const PixelRect inside = intersected(rectangle, {0, 0, size_.width, size_.height});
    if (!inside.isEmpty()) {
        // All rectangles are drawn in the same direction, so where lines cross, SVG's default
        // nonzero fill rule keeps the shared pixels filled.
        appendRectangle(linePath_, inside);
    }
}

// Each character placed as the canvas places its glyph: the label's top-left corner at the
// drawing position, the pen on the baseline one ascender below it.
void SvgPicture::addLabel(const std::string& text) {
    try {
        // The pen is local, so Print leaves the drawing position alone and a second label starts
        // at the same place.
        int pen = position_.x;
        const int baseline = position_.y + glyphs_->ascender();
        for (const char character : text) {
            const GlyphOutline* outline = glyphs_->outline(character);
            if (outline == nullptr) {
                continue;
            }
            charactersUsed_[characterIndex(character)] = true;
            labelUses_ += "<use xlink:href=\"#";
            appendGlyphId(labelUses_, character);
            labelUses_ += "\" x=\"";
            appendNumber(labelUses_, pen);
            labelUses_ += "\" y=\"";
            appendNumber(labelUses_, baseline);
            labelUses_ += "\"/>\n";
            pen += outline->advance;
        }
    } catch (const std::bad_alloc&) {
        raiseOutOfMemory();
    }
}

void SvgPicture::appendDefinitions(std::string& document) const {
    document += "<defs>\n";
    // Goes through Characters by the same index that addLabel marked, so definitions come in that
    // fixed order. A marked character is known to have an outline, and glyphs_ is set once any
    // label exists.
    for (int index = 0; LabelGlyphs::Characters[index] != '\0'; ++index) {
        const char character = LabelGlyphs::Characters[index];
        if (!charactersUsed_[index]) {
            continue;
        }
        document += "<path id=\"";
        appendGlyphId(document, character);
        document += "\" d=\"";
        document += glyphs_->outline(character)->path;
        document += "\"/>\n";
    }
    document += "</defs>\n";
}

// One path for each colour, in the order the colours were first used, of the pixels that show
// it: each pixel once, in the colour it was set in last, as on the canvas.
void SvgPicture::appendPoints(std::string& document) const {
    std::vector<PointSet> shown = pointsSet_;
    std::stable_sort(shown.begin(), shown.end(),
                     [](PointSet a, PointSet b) { return a.pixel < b.pixel; });
    const auto samePixel = [](PointSet a, PointSet b) { return a.pixel == b.pixel; };
    // Running unique backwards keeps the last entry set for each pixel and gathers the survivors
    // at the end, so the front is erased. Pixel 5 in colour 0, pixel 3 in colour 1, then pixel 5
    // in colour 1 leave 3 and 5, both in colour 1; colour 0 gets no path.
    shown.erase(shown.begin(), std::unique(shown.rbegin(), shown.rend(), samePixel).base());
    // Being stable, this sort keeps the pixels of a colour in row order.
    std::stable_sort(shown.begin(), shown.end(),
                     [](PointSet a, PointSet b) { return a.colour < b.colour; });
    std::string path;
    for (auto point = shown.begin(); point != shown.end(); ++point) {
        const int x = point->pixel % size_.width;
        const int y = point->pixel / size_.width;
        appendRectangle(path, {x, y, x + 1, y + 1});
        // The end test comes first, so point[1] is read only when there is a next point.
        if (point + 1 == shown.end() || point[1].colour != point->colour) {
            appendPath(document, pointColours_[std::size_t(point->colour)], path);
            path.clear();
        }
    }
}

std::string SvgPicture::document() const {
    try {
        std::string document;
        document += "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                    "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"";
        appendNumber(document, size_.width);
        document += "\" height=\"";
        appendNumber(document, size_.height);
        document += "\" viewBox=\"0 0 ";
        appendNumber(document, size_.width);
        document += ' ';
        appendNumber(document, size_.height);
        document += "\">\n";
        if (!labelUses_.empty()) {
            appendDefinitions(document);
        }
        document += "<rect width=\"";
        appendNumber(document, size_.width);
        document += "\" height=\"";
        appendNumber(document, size_.height);
        document += "\" fill=\"";
        appendColour(document, colours_.background);
        document += "\"/>\n";
        appendPoints(document);
        appendPath(document, colours_.foreground, linePath_);
        if (!labelUses_.empty()) {
            // The glyph paths carry no fill of their own and inherit this one through the elements
            // that place them.
            document += "<g fill=\"";
            appendColour(document, colours_.foreground);
            document += "\">\n";
            document += labelUses_;
            document += "</g>\n";
        }
        document += "</svg>\n";
        return document;
    } catch (const std::bad_alloc&) {
        // This call must not return, as no value is returned after it.
        raiseOutOfMemory();
    }
}

} // namespace platform
