#include "picture/Canvas.h"

#include "picture/LabelGlyphs.h"
#include "platform/RuntimeError.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace platform {
namespace {

// Every union with it is the other rectangle, so growing the changed rectangle takes no test.
constexpr PixelRect NothingChanged{INT_MAX, INT_MAX, INT_MIN, INT_MIN};

std::unique_ptr<Rgb[]> filledPixels(PixelSize size, Rgb background) {
    if (size.isEmpty()) {
        return nullptr;
    }
    const std::size_t count = std::size_t(size.width) * std::size_t(size.height);
    std::unique_ptr<Rgb[]> pixels(new (std::nothrow) Rgb[count]);
    if (!pixels) {
        raiseOutOfMemory();
    }
    std::fill_n(pixels.get(), count, background);
    return pixels;
}

} // namespace

// The drawing area comes first among the bases, so that a drawing call reaches the canvas with no
// adjustment of its address; the front end only keeps the sink, whose interface has no state,
// until the first call.
Canvas::Canvas(PixelSize logicalSize, double devicePixelRatio, CanvasColours colours,
               std::string labelFontFile)
    : PictureDrawing(logicalSize, devicePixelRatio, colours, std::move(labelFontFile), *this),
      pixels_(filledPixels(deviceSize(), this->colours().background)), changed_(NothingChanged) {}

Canvas::~Canvas() = default;

PixelRect Canvas::takeChangedDeviceRect() {
    const PixelRect changed = changed_.isEmpty() ? PixelRect{} : changed_;
    changed_ = NothingChanged;
    return changed;
}

void Canvas::fillDevice(PixelRect rect, Rgb colour) {
    const int width = deviceSize().width;
    for (int row = rect.top; row < rect.bottom; ++row) {
        std::fill(&pixels_[row * width + rect.left], &pixels_[row * width + rect.right], colour);
    }
    changed_ = changed_.united(rect);
}

void Canvas::fillLine(PixelRect run, Rgb colour) {
    fillDevice(run, colour);
}

Status Canvas::PSet(Single x, Single y, std::optional<Colour> colour) {
    return setPoint(*this, x, y, colour);
}

void Canvas::setDevicePixel(int column, int row, Rgb colour) {
    if (unsigned(column) >= unsigned(deviceSize().width) ||
        unsigned(row) >= unsigned(deviceSize().height)) {
        return;
    }
    pixels_[row * deviceSize().width + column] = colour;
    changed_ = changed_.united({column, row, column + 1, row + 1});
}

bool Canvas::setInk(const GlyphBitmap& glyph, PixelPoint pen, Rgb colour) {
    const int left = pen.x + glyph.left;
    const int top = pen.y - glyph.top;
    bool inked = false;
    for (int row = 0; row < glyph.rows; ++row) {
        for (int column = 0; column < glyph.width; ++column) {
            if (glyph.ink[std::size_t(row * glyph.width + column)] != 0) {
                setDevicePixel(left + column, top + row, colour);
                inked = true;
            }
        }
    }
    return inked;
}

void Canvas::placeGlyph(const LabelGlyphs& glyphs, int character, PixelPoint pen, Rgb colour) {
    const GlyphBitmap& glyph = glyphs.bitmapAt(character);
    // At the smallest sizes a glyph may have no ink at all; a dot still shows it is there.
    if (!setInk(glyph, pen, colour)) {
        setDevicePixel(pen.x + glyph.left + glyph.width / 2, pen.y - glyph.top + glyph.rows / 2,
                       colour);
    }
}

} // namespace platform
