/*
 * Turns the shapes and glyphs gathered by the base classes into one SVG text. document() appends
 * to a single string, in order, the header, glyph outlines, background, points, lines and labels.
 * SVG paints later elements over earlier ones, so that order decides what covers what. Outlines
 * and labels share the helper that forms a glyph's id, which keeps each reference equal to its
 * definition.
 */
#include "picture/SvgPicture.h"

#include "picture/LabelGlyphs.h"
#include "platform/RuntimeError.h"

#include <charconv>
#include <new>
#include <utility>

namespace picture {
namespace {

void appendNumber(std::string& text, int number) {
    char digits[16];
    // Sixteen characters hold any 32-bit int (the longest, -2147483648, takes 11), so the error
    // code is not looked at. to_chars writes no terminator; hence the append by range.
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    text.append(digits, end);
}

void appendColour(std::string& text, Rgb colour) {
    constexpr const char* hexDigits = "0123456789abcdef";
    text += '#';
    // Four bits at a time from bit 23 down, so leading zeros are kept: 0x00A0FF gives #00a0ff.
    for (int shift = 20; shift >= 0; shift -= 4) {
        text += hexDigits[(colour >> shift) & 0xF];
    }
}

// One rectangle of whole pixels as a closed subpath.
void appendRectangle(std::string& path, platform::PixelRect rectangle) {
    // Right and bottom are exclusive, so the differences are the sides: {2, 3, 5, 4} gives M2
    // 3h3v1h-3z.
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

// The glyph's id in the document; a character a label holds is a digit or the minus sign.
void appendGlyphId(std::string& text, int character) {
    // The argument is an index into Characters, not a character code.
    text += "glyph-";
    if (LabelGlyphs::Characters[character] == '-') {
        text += "minus";
    } else {
        text += LabelGlyphs::Characters[character];
    }
}

} // namespace

// PictureShapes is built before PictureDrawing is handed *this because the class lists it first
// among its bases; the order written here has no say.
SvgPicture::SvgPicture(platform::PixelSize size, CanvasColours colours, std::string labelFontFile)
    : PictureShapes(size), PictureDrawing(size, 1, colours, std::move(labelFontFile), *this) {}

SvgPicture::~SvgPicture() = default;

void SvgPicture::appendDefinitions(std::string& document) const {
    document += "<defs>\n";
    for (int character = 0; character < LabelGlyphs::CharacterCount; ++character) {
        // Each character that a label places must be defined here, or its use element would refer
        // to nothing.
        if (!characterUsed(character)) {
            continue;
        }
        document += "<path id=\"";
        appendGlyphId(document, character);
        document += "\" d=\"";
        document += glyphs()->outlineAt(character).path;
        document += "\"/>\n";
    }
    document += "</defs>\n";
}

// One path for each colour, in the order the colours were first used.
void SvgPicture::appendPoints(std::string& document) const {
    forEachPointColour([&document](Rgb colour, const std::vector<platform::PixelPoint>& pixels) {
        std::string path;
        for (const platform::PixelPoint pixel : pixels) {
            // A pixel is the unit square to the right of and below its corner: (4, 7) gives M4
            // 7h1v1h-1z.
            appendRectangle(path, {pixel.x, pixel.y, pixel.x + 1, pixel.y + 1});
        }
        appendPath(document, colour, path);
    });
}

void SvgPicture::appendLines(std::string& document) const {
    // All runs share one path. Where they overlap they stay filled, as they are traced in the same
    // direction and SVG fills by the nonzero rule unless told otherwise.
    std::string path;
    for (const platform::PixelRect run : lineRuns()) {
        appendRectangle(path, run);
    }
    appendPath(document, colours().foreground, path);
}

// Each character placed as the canvas places its glyph, the pen on the baseline.
void SvgPicture::appendLabels(std::string& document) const {
    // The outlines carry no fill of their own and inherit the group's.
    document += "<g fill=\"";
    appendColour(document, colours().foreground);
    document += "\">\n";
    for (const PlacedGlyph& glyph : placedGlyphs()) {
        document += "<use xlink:href=\"#";
        appendGlyphId(document, glyph.character);
        document += "\" x=\"";
        appendNumber(document, glyph.pen.x);
        document += "\" y=\"";
        appendNumber(document, glyph.pen.y);
        document += "\"/>\n";
    }
    document += "</g>\n";
}

std::string SvgPicture::document() const {
    const platform::PixelSize size = logicalSize();
    std::string document;
    document += "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"";
    appendNumber(document, size.width);
    document += "\" height=\"";
    appendNumber(document, size.height);
    document += "\" viewBox=\"0 0 ";
    appendNumber(document, size.width);
    document += ' ';
    appendNumber(document, size.height);
    document += "\">\n";
    // The same test guards the definitions and the labels, so glyphs() is dereferenced only once a
    // glyph has been placed.
    if (!placedGlyphs().empty()) {
        appendDefinitions(document);
    }
    // The background has to come before the shapes, or it would hide them.
    document += "<rect width=\"";
    appendNumber(document, size.width);
    document += "\" height=\"";
    appendNumber(document, size.height);
    document += "\" fill=\"";
    appendColour(document, colours().background);
    document += "\"/>\n";
    appendPoints(document);
    appendLines(document);
    if (!placedGlyphs().empty()) {
        appendLabels(document);
    }
    document += "</svg>\n";
    return document;
}

} // namespace picture
