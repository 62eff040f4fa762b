#include "platform/picture/Canvas.h"

#include "platform/RuntimeError.h"
#include "platform/Translation.h"
#include "platform/picture/LabelGlyphs.h"
#include "platform/picture/LinePixels.h"
#include "plotgraph/Identity.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

namespace platform {
namespace {

// Every union with it is the other rectangle, so growing the changed rectangle takes no test.
constexpr PixelRect NothingChanged{INT_MAX, INT_MAX, INT_MIN, INT_MIN};

// Each side rounded up, so that no logical pixel is cut off, and at least one pixel. A ratio that
// is no positive number gives no pixels, so that every drawing call fails rather than guesses.
PixelSize deviceSizeOf(PixelSize logical, double ratio) {
    if (logical.isEmpty() || !std::isfinite(ratio) || ratio <= 0) {
        return {};
    }
    const double width = std::max(1.0, std::ceil(logical.width * ratio));
    const double height = std::max(1.0, std::ceil(logical.height * ratio));
    // Pixels are addressed with an int.
    if (width * height > double(INT_MAX)) {
        raiseOutOfMemory();
    }
    return {int(width), int(height)};
}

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

// The device pixels [first, end) of a logical pixel in one axis: its share, but never none, so
// that nothing drawn vanishes below ratio 1. The index is not negative, so truncating is rounding
// down.
struct DeviceSpan {
    int first;
    int end;
};

DeviceSpan deviceSpan(int index, double ratio, int deviceLength) {
    const int first = int(index * ratio);
    return {first, std::min(std::max(first + 1, int((index + 1) * ratio)), deviceLength)};
}

int labelPixelSize(double ratio) {
    return std::max(1, int(std::lround(LabelPixelSize * ratio)));
}

} // namespace

Canvas::Canvas(PixelSize logicalSize, double devicePixelRatio, CanvasColours colours,
               std::string labelFontFile)
    : logicalSize_(logicalSize), ratio_(devicePixelRatio),
      deviceSize_(deviceSizeOf(logicalSize, devicePixelRatio)),
      // A pixel is opaque whatever the colour given says.
      colours_{colours.background | Black, colours.foreground | Black},
      labelFontFile_(std::move(labelFontFile)),
      pixels_(filledPixels(deviceSize_, colours_.background)), coordinates_(logicalSize),
      changed_(NothingChanged) {}

Canvas::~Canvas() = default;

std::string Canvas::defaultLabelFontFile() {
    try {
        return PLOTGRAPH_LABEL_FONT_FILE;
    } catch (const std::bad_alloc&) {
        raiseOutOfMemory();
    }
}

PixelRect Canvas::takeChangedDeviceRect() {
    const PixelRect changed = changed_.isEmpty() ? PixelRect{} : changed_;
    changed_ = NothingChanged;
    return changed;
}

inline void Canvas::includeInChanged(PixelRect rect) {
    changed_.left = std::min(changed_.left, rect.left);
    changed_.top = std::min(changed_.top, rect.top);
    changed_.right = std::max(changed_.right, rect.right);
    changed_.bottom = std::max(changed_.bottom, rect.bottom);
}

void Canvas::fillDevice(PixelRect rect, Rgb colour) {
    for (int row = rect.top; row < rect.bottom; ++row) {
        std::fill(&pixels_[row * deviceSize_.width + rect.left],
                  &pixels_[row * deviceSize_.width + rect.right], colour);
    }
    includeInChanged(rect);
}

// Pixels outside the area are left out without a word: a plot may reach past its scale.
inline void Canvas::fillLogical(PixelPoint pixel, Rgb colour) {
    if (unsigned(pixel.x) >= unsigned(logicalSize_.width) ||
        unsigned(pixel.y) >= unsigned(logicalSize_.height)) {
        return;
    }
    // At ratio 1 a logical pixel is one device pixel: set straight, a point of a click takes
    // about half the time it takes through the general path (measured over the 1838 points).
    if (ratio_ == 1) {
        pixels_[pixel.y * deviceSize_.width + pixel.x] = colour;
        includeInChanged({pixel.x, pixel.y, pixel.x + 1, pixel.y + 1});
        return;
    }
    const DeviceSpan columns = deviceSpan(pixel.x, ratio_, deviceSize_.width);
    const DeviceSpan rows = deviceSpan(pixel.y, ratio_, deviceSize_.height);
    fillDevice({columns.first, rows.first, columns.end, rows.end}, colour);
}

void Canvas::setDevicePixel(int column, int row, Rgb colour) {
    if (unsigned(column) >= unsigned(deviceSize_.width) ||
        unsigned(row) >= unsigned(deviceSize_.height)) {
        return;
    }
    pixels_[row * deviceSize_.width + column] = colour;
    includeInChanged({column, row, column + 1, row + 1});
}

Status Canvas::Scale(Integer x1, Integer y1, Integer x2, Integer y2) {
    if (!pixels_) {
        return StatusNoImage;
    }
    return coordinates_.scale(x1, y1, x2, y2) ? StatusOk : StatusEmptyScale;
}

Status Canvas::PSet(Single x, Single y, std::optional<Colour> colour) {
    if (!pixels_) {
        return StatusNoImage;
    }
    const std::optional<PixelPoint> pixel = coordinates_.pixelAt(x, y);
    if (!pixel) {
        return StatusBadCoordinate;
    }
    fillLogical(*pixel, colour ? rgbFromColour(*colour) : colours_.foreground);
    position_ = *pixel;
    return StatusOk;
}

// Bresenham's line over logical pixels, so that a line is as crisp as its points at any ratio:
// one pixel a step along the longer axis, both ends included.
Status Canvas::Line(Single x1, Single y1, Single x2, Single y2) {
    if (!pixels_) {
        return StatusNoImage;
    }
    const std::optional<PixelPoint> from = coordinates_.pixelAt(x1, y1);
    const std::optional<PixelPoint> to = coordinates_.pixelAt(x2, y2);
    if (!from || !to) {
        return StatusBadCoordinate;
    }
    forEachLinePixel(*from, *to,
                     [this](PixelPoint pixel) { fillLogical(pixel, colours_.foreground); });
    position_ = *to;
    return StatusOk;
}

bool Canvas::setInk(const GlyphBitmap& glyph, int pen, int baseline) {
    const int left = pen + glyph.left;
    const int top = baseline - glyph.top;
    bool inked = false;
    for (int row = 0; row < glyph.rows; ++row) {
        for (int column = 0; column < glyph.width; ++column) {
            if (glyph.ink[std::size_t(row * glyph.width + column)] != 0) {
                setDevicePixel(left + column, top + row, colours_.foreground);
                inked = true;
            }
        }
    }
    return inked;
}

// Black and white glyphs, set rather than blended: a label printed again leaves the same pixels.
void Canvas::Print(Integer value) {
    if (!pixels_) {
        throw RuntimeError(ErrorNumber::DrawingCallFailed,
                           translated("Drawing call Print failed: the drawing area has no image"));
    }
    if (glyphs_ == nullptr) {
        prepareLabelsOrRaise();
    }
    char text[8];
    const char* end = std::to_chars(text, text + sizeof text, int(value)).ptr;
    const int lineTop = int(std::floor(position_.y * ratio_));
    const int baseline = lineTop + glyphs_->ascender();
    int pen = int(std::floor(position_.x * ratio_));
    for (const char* character = text; character != end; ++character) {
        const GlyphBitmap& glyph = *glyphs_->bitmap(*character);
        // At the smallest sizes a glyph may have no ink at all; a dot still shows it is there.
        if (!setInk(glyph, pen, baseline)) {
            setDevicePixel(pen + glyph.left + glyph.width / 2,
                           baseline - glyph.top + glyph.rows / 2, colours_.foreground);
        }
        pen += glyph.advance;
    }
}

void Canvas::prepareLabelsOrRaise() {
    glyphs_ = &LabelGlyphs::load(labelFontFile_, labelPixelSize(ratio_));
}

void Canvas::prepareLabels() {
    if (glyphs_ != nullptr || !pixels_) {
        return;
    }
    try {
        prepareLabelsOrRaise();
    } catch (const RuntimeError&) {
        // Told by the first Print, where the plot can stop with it.
    }
}

} // namespace platform
