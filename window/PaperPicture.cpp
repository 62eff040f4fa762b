#include "window/PaperPicture.h"

#include "picture/LabelGlyphs.h"
#include "platform/RuntimeError.h"

#include <QPainter>
#include <QRectF>

#include <charconv>
#include <new>
#include <string_view>
#include <vector>

namespace window {
namespace {

QColor colourOf(picture::Rgb colour) {
    return QColor(picture::redOf(colour), picture::greenOf(colour), picture::blueOf(colour));
}

QRectF rectangleOf(platform::PixelRect pixels) {
    return QRectF(pixels.left, pixels.top, pixels.right - pixels.left, pixels.bottom - pixels.top);
}

// A glyph's outline as the PDF's path operators give it (m, l, c and h, each after its numbers),
// the one form the glyphs keep their curves in, as a painter's path.
QPainterPath pathOfPdfOperators(std::string_view operators) {
    QPainterPath path;
    // As PDF fills them, by the nonzero rule: a glyph's contours may overlap.
    path.setFillRule(Qt::WindingFill);
    std::vector<double> numbers;
    while (!operators.empty()) {
        const auto end = operators.find(' ');
        const std::string_view word = operators.substr(0, end);
        operators.remove_prefix(end == std::string_view::npos ? operators.size() : end + 1);
        if (word.empty()) {
            continue;
        }
        double number = 0;
        if (std::from_chars(word.data(), word.data() + word.size(), number).ec == std::errc{}) {
            numbers.push_back(number);
            continue;
        }
        if (word == "m" && numbers.size() == 2) {
            path.moveTo(numbers[0], numbers[1]);
        } else if (word == "l" && numbers.size() == 2) {
            path.lineTo(numbers[0], numbers[1]);
        } else if (word == "c" && numbers.size() == 6) {
            path.cubicTo(numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]);
        } else if (word == "h") {
            path.closeSubpath();
        }
        numbers.clear();
    }
    return path;
}

} // namespace

PaperPicture::PaperPicture(platform::PixelSize size)
    : picture::PictureShapes(size), picture::PictureDrawing(size, 1, picture::CanvasColours{},
                                                            defaultLabelFontFile(), *this) {}

PaperPicture::~PaperPicture() = default;

const QPainterPath& PaperPicture::glyphPath(int character) const {
    const auto index = std::size_t(character);
    if (!glyphPathMade_[index]) {
        glyphPaths_[index] = pathOfPdfOperators(glyphs()->outlineAt(character).pdfPath);
        glyphPathMade_[index] = true;
    }
    return glyphPaths_[index];
}

// The rectangles are handed over in arrays of the program's own rather than gathered in a painter's
// path: Qt 6.4's path ends the program with SIGSEGV where its memory runs out as it grows.
void PaperPicture::paint(QPainter& painter, const QRectF& place) const {
    try {
        const platform::PixelSize size = logicalSize();
        painter.save();
        painter.translate(place.topLeft());
        painter.scale(place.width() / size.width, place.height() / size.height);
        painter.setPen(Qt::NoPen);
        painter.fillRect(QRectF(0, 0, size.width, size.height), colourOf(colours().background));
        std::vector<QRectF> rectangles;
        forEachPointColour(
            [&](picture::Rgb colour, const std::vector<platform::PixelPoint>& pixels) {
                rectangles.clear();
                for (const platform::PixelPoint pixel : pixels) {
                    rectangles.push_back(rectangleOf({pixel.x, pixel.y, pixel.x + 1, pixel.y + 1}));
                }
                painter.setBrush(colourOf(colour));
                painter.drawRects(rectangles.data(), int(rectangles.size()));
            });
        rectangles.clear();
        for (const platform::PixelRect run : lineRuns()) {
            rectangles.push_back(rectangleOf(run));
        }
        painter.setBrush(colourOf(colours().foreground));
        painter.drawRects(rectangles.data(), int(rectangles.size()));
        // The labels' glyphs lie partly outside the picture where a tick is near its edge: cut at
        // the edge, as every picture cuts them.
        painter.setClipRect(QRectF(0, 0, size.width, size.height));
        for (const PlacedGlyph& glyph : placedGlyphs()) {
            painter.translate(glyph.pen.x, glyph.pen.y);
            painter.drawPath(glyphPath(glyph.character));
            painter.translate(-glyph.pen.x, -glyph.pen.y);
        }
        painter.restore();
    } catch (const std::bad_alloc&) {
        platform::raiseOutOfMemory();
    }
}

} // namespace window
