#include "picture/PictureDrawing.h"

#include "picture/LabelGlyphs.h"
#include "picture/LinePixels.h"
#include "picture/PictureSink.h"
#include "platform/RuntimeError.h"
#include "platform/Translation.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <new>
#include <utility>

namespace picture {
namespace {

// Each side rounded up, so that no logical pixel is cut off, and at least one pixel. A ratio that
// is no positive number gives no pixels, so that every drawing call fails rather than guesses.
platform::PixelSize deviceSizeOf(platform::PixelSize logical, double ratio) {
    if (logical.isEmpty() || !std::isfinite(ratio) || ratio <= 0) {
        return {};
    }
    const double width = std::max(1.0, std::ceil(logical.width * ratio));
    const double height = std::max(1.0, std::ceil(logical.height * ratio));
    // Pixels are addressed with an int.
    if (width * height > double(INT_MAX)) {
        platform::raiseOutOfMemory();
    }
    return {int(width), int(height)};
}

// The first device pixel of a logical pixel in one axis. The index is not negative, so truncating
// is rounding down.
int firstDevicePixel(int index, double ratio) {
    return int(index * ratio);
}

// One past the last device pixel of a logical pixel in one axis: its share, but never none, so
// that nothing drawn vanishes below ratio 1. The spans of neighbours meet or overlap, so a run of
// logical pixels covers the device pixels from its first one's start to its last one's end.
int endDevicePixel(int index, double ratio, int deviceLength) {
    return std::min(std::max(firstDevicePixel(index, ratio) + 1, int((index + 1) * ratio)),
                    deviceLength);
}

platform::PixelRect spanning(platform::PixelPoint first, platform::PixelPoint last) {
    return {std::min(first.x, last.x), std::min(first.y, last.y), std::max(first.x, last.x) + 1,
            std::max(first.y, last.y) + 1};
}

// Hands each straight run of the line's pixels to addRun as one rectangle: a row of pixels for a
// line that is more wide than tall, a column otherwise, so that an axis is one rectangle.
template <typename AddRun>
void walkLine(platform::PixelPoint from, platform::PixelPoint to, AddRun addRun) {
    const bool alongRows = std::abs(to.x - from.x) >= std::abs(to.y - from.y);
    platform::PixelPoint runStart = from;
    platform::PixelPoint previous = from;
    forEachLinePixel(from, to, [&](platform::PixelPoint pixel) {
        if (alongRows ? pixel.y != runStart.y : pixel.x != runStart.x) {
            addRun(spanning(runStart, previous));
            runStart = pixel;
        }
        previous = pixel;
    });
    addRun(spanning(runStart, to));
}

int labelPixelSize(double ratio) {
    return std::max(1, int(std::lround(LabelPixelSize * ratio)));
}

} // namespace

PictureDrawing::PictureDrawing(platform::PixelSize logicalSize, double devicePixelRatio,
                               CanvasColours colours, std::string labelFontFile, PictureSink& sink)
    : logicalSize_(logicalSize), ratio_(devicePixelRatio),
      deviceSize_(deviceSizeOf(logicalSize, devicePixelRatio)), colours_{colours.background | Black,
                                                                         colours.foreground |
                                                                             Black},
      labelFontFile_(std::move(labelFontFile)), sink_(sink), coordinates_(logicalSize) {}

PictureDrawing::~PictureDrawing() = default;

std::string PictureDrawing::defaultLabelFontFile() {
    return PLOTGRAPH_LABEL_FONT_FILE;
}

platform::PixelRect PictureDrawing::scaledRect(platform::PixelRect logical) const {
    return {firstDevicePixel(logical.left, ratio_), firstDevicePixel(logical.top, ratio_),
            endDevicePixel(logical.right - 1, ratio_, deviceSize_.width),
            endDevicePixel(logical.bottom - 1, ratio_, deviceSize_.height)};
}

platform::Status PictureDrawing::Scale(platform::Integer x1, platform::Integer y1,
                                       platform::Integer x2, platform::Integer y2) {
    if (!hasPixels()) {
        return StatusNoImage;
    }
    return coordinates_.scale(x1, y1, x2, y2) ? platform::StatusOk : StatusEmptyScale;
}

platform::Status PictureDrawing::PSet(platform::Single x, platform::Single y,
                                      std::optional<platform::Colour> colour) {
    return setPoint(sink_, x, y, colour);
}

// Bresenham's line over logical pixels, so that a line is as crisp as its points at any ratio:
// one pixel a step along the longer axis, both ends included, handed on run by run.
platform::Status PictureDrawing::Line(platform::Single x1, platform::Single y1, platform::Single x2,
                                      platform::Single y2) {
    if (!hasPixels()) {
        return StatusNoImage;
    }
    const std::optional<platform::PixelPoint> from = coordinates_.pixelAt(x1, y1);
    const std::optional<platform::PixelPoint> to = coordinates_.pixelAt(x2, y2);
    if (!from || !to) {
        return StatusBadCoordinate;
    }
    const platform::PixelRect area{0, 0, logicalSize_.width, logicalSize_.height};
    walkLine(*from, *to, [this, area](platform::PixelRect run) {
        const platform::PixelRect inside = run.intersected(area);
        if (!inside.isEmpty()) {
            sink_.fillLine(deviceRect(inside), colours_.foreground);
        }
    });
    position_ = *to;
    return platform::StatusOk;
}

// The label's top-left corner at the drawing position, the pen on the baseline one ascender below
// it, moving on by each glyph's advance.
void PictureDrawing::Print(platform::Integer value) {
    if (!hasPixels()) {
        throw platform::RuntimeError(
            platform::ErrorNumber::DrawingCallFailed,
            platform::translated("Drawing call Print failed: the drawing area has no image"));
    }
    if (glyphs_ == nullptr) {
        prepareLabelsOrRaise();
    }
    char text[8];
    const char* end = std::to_chars(text, text + sizeof text, int(value)).ptr;
    platform::PixelPoint pen{int(std::floor(position_.x * ratio_)),
                             int(std::floor(position_.y * ratio_)) + glyphs_->ascender()};
    for (const char* character = text; character != end; ++character) {
        const int index = LabelGlyphs::characterIndex(*character);
        sink_.placeGlyph(*glyphs_, index, pen, colours_.foreground);
        pen.x += glyphs_->bitmapAt(index).advance;
    }
}

void PictureDrawing::prepareLabelsOrRaise() {
    glyphs_ = &LabelGlyphs::load(labelFontFile_, labelPixelSize(ratio_));
}

void PictureDrawing::prepareLabels() {
    if (glyphs_ != nullptr || !hasPixels()) {
        return;
    }
    try {
        prepareLabelsOrRaise();
    } catch (const platform::RuntimeError&) {
        // Told by the first Print, where the plot can stop with it.
    }
}

} // namespace picture
