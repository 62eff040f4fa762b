// Written directly rather than through cairo's PDF surface, as the SVG is: cairo puts the date
// and its own version into every file and its output changes from one cairo to the next, where
// this picture must come out the same bytes on every run and machine. A page of filled
// rectangles and a few glyph outlines is little to write.

#include "picture/PdfPicture.h"

#include "picture/LabelGlyphs.h"
#include "picture/PdfWriter.h"
#include "platform/RuntimeError.h"
#include "text/NumberText.h"

#include <cmath>
#include <initializer_list>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace picture {
namespace {

// A pixel is 1/96 inch, three quarters of a point.
constexpr double PointsPerPixel = 0.75;

void appendNumber(std::string& text, double number) {
    text += text::shortestText(number);
}

void appendNumbers(std::string& text, std::initializer_list<double> numbers) {
    for (const double number : numbers) {
        appendNumber(text, number);
        text += ' ';
    }
}

// A colour's share of each primary, as the nonstroking colour.
void appendColour(std::string& text, Rgb colour) {
    appendNumbers(text, {redOf(colour) / 255.0, greenOf(colour) / 255.0, blueOf(colour) / 255.0});
    text += "rg\n";
}

void appendRectangle(std::string& text, platform::PixelRect rectangle) {
    appendNumbers(text, {double(rectangle.left), double(rectangle.top),
                         double(rectangle.right - rectangle.left),
                         double(rectangle.bottom - rectangle.top)});
    text += "re\n";
}

// The glyph of that index, as the page's resources name it.
std::string glyphName(int character) {
    return "/G" + std::to_string(character);
}

} // namespace

PdfPicture::PdfPicture(platform::PixelSize size, CanvasColours colours, std::string labelFontFile)
    : PictureShapes(size), PictureDrawing(size, 1, colours, std::move(labelFontFile), *this) {}

PdfPicture::~PdfPicture() = default;

// In pixels from the picture's corner, y downwards as in the other pictures: the page's space is
// turned over and moved once.
std::string PdfPicture::pageContent(double pageHeight, platform::PixelPoint corner,
                                    bool clipped) const {
    const platform::PixelSize size = logicalSize();
    std::string content;
    appendNumbers(content, {PointsPerPixel, 0, 0, -PointsPerPixel, corner.x * PointsPerPixel,
                            pageHeight - corner.y * PointsPerPixel});
    content += "cm\n";
    if (clipped) {
        // On paper, what lies beyond the picture's edges (the ends of the labels' glyphs) is left
        // out, as the picture's own page leaves it out.
        appendRectangle(content, {0, 0, size.width, size.height});
        content += "W n\n";
    }
    appendColour(content, colours().background);
    appendRectangle(content, {0, 0, size.width, size.height});
    content += "f\n";
    forEachPointColour([&content](Rgb colour, const std::vector<platform::PixelPoint>& pixels) {
        appendColour(content, colour);
        for (const platform::PixelPoint pixel : pixels) {
            appendRectangle(content, {pixel.x, pixel.y, pixel.x + 1, pixel.y + 1});
        }
        content += "f\n";
    });
    appendColour(content, colours().foreground);
    if (!lineRuns().empty()) {
        for (const platform::PixelRect run : lineRuns()) {
            appendRectangle(content, run);
        }
        content += "f\n";
    }
    for (const PlacedGlyph& glyph : placedGlyphs()) {
        content += "q 1 0 0 1 ";
        appendNumbers(content, {double(glyph.pen.x), double(glyph.pen.y)});
        content += "cm " + glyphName(glyph.character) + " Do Q\n";
    }
    return content;
}

// The forms of the characters the labels hold, numbered after the content, in the order of
// LabelGlyphs::Characters.
std::string PdfPicture::glyphNames() const {
    std::string names;
    int object = 5;
    for (int character = 0; character < LabelGlyphs::CharacterCount; ++character) {
        if (characterUsed(character)) {
            names += glyphName(character) + ' ' + std::to_string(object++) + " 0 R ";
        }
    }
    return names;
}

std::string PdfPicture::document() const {
    const platform::PixelSize size = logicalSize();
    return documentOnPage({size.width * PointsPerPixel, size.height * PointsPerPixel}, {0, 0},
                          false);
}

std::string PdfPicture::documentOnPaper(PaperPoints paper) const {
    const platform::PixelSize size = logicalSize();
    const auto centred = [](double paperPoints, int pictureLength) {
        return int(std::lround((paperPoints / PointsPerPixel - pictureLength) / 2));
    };
    return documentOnPage(
        paper, {centred(paper.width, size.width), centred(paper.height, size.height)}, true);
}

std::string PdfPicture::documentOnPage(PaperPoints page, platform::PixelPoint corner,
                                       bool clipped) const {
    PdfWriter pdf;
    pdf.addObject("<</Type /Catalog /Pages 2 0 R>>");
    pdf.addObject("<</Type /Pages /Kids [3 0 R] /Count 1>>");
    std::string pageObject = "<</Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    appendNumbers(pageObject, {page.width, page.height});
    pageObject += "] /Resources <</XObject <<" + glyphNames() + ">>>> /Contents 4 0 R>>";
    pdf.addObject(pageObject);
    pdf.addStream("", pageContent(page.height, corner, clipped));
    for (int character = 0; character < LabelGlyphs::CharacterCount; ++character) {
        if (!characterUsed(character)) {
            continue;
        }
        // Room for any glyph of the labels' size, which lies about the pen.
        const double reach = 2.0 * glyphs()->pixelSize();
        std::string entries = "/Type /XObject /Subtype /Form /BBox [";
        appendNumbers(entries, {-reach, -reach, reach, reach});
        entries += "] /Resources <<>>";
        pdf.addStream(entries, glyphs()->outlineAt(character).pdfPath + "f\n");
    }
    return pdf.finish(1);
}

} // namespace picture
