/*
 * Turns each colour drawn into a one-byte palette index and writes that to the grid, searching the
 * palette only when the colour differs from the last one.
 */
#include "picture/PaletteCanvas.h"

#include "picture/LabelGlyphs.h"

#include <algorithm>
#include <utility>

namespace picture {

// As the canvas's, the drawing area first among the bases.
PaletteCanvas::PaletteCanvas(platform::PixelSize logicalSize, double devicePixelRatio,
                             CanvasColours colours, std::string labelFontFile)
    : PictureDrawing(logicalSize, devicePixelRatio, colours, std::move(labelFontFile), *this),
      lastColour_(this->colours().background), grid_(deviceSize(), 0) {
    // The grid starts as all zeros, so entry 0 must be the background.
    palette_[0] = lastColour_;
}

PaletteCanvas::~PaletteCanvas() = default;

bool PaletteCanvas::setLastColour(Rgb colour) {
    // Only entries in use are searched: an unused one holds a default Rgb that could match by
    // mistake.
    const auto end = palette_.begin() + colourCount_;
    auto found = std::find(palette_.begin(), end, colour);
    if (found == end) {
        if (colourCount_ == Capacity) {
            overflowed_ = true;
            // lastColour_ and lastIndex_ stay a matching pair, and the caller draws nothing.
            return false;
        }
        *found = colour;
        ++colourCount_;
    }
    lastColour_ = colour;
    // With three colours in use, a new one lands at index 3; the highest, 255, still fits the
    // byte.
    lastIndex_ = std::uint8_t(found - palette_.begin());
    return true;
}

void PaletteCanvas::fillLine(platform::PixelRect run, Rgb colour) {
    if (colour == lastColour_ || setLastColour(colour)) {
        grid_.fill(run, lastIndex_);
    }
}

platform::Status PaletteCanvas::PSet(platform::Single x, platform::Single y,
                                     std::optional<platform::Colour> colour) {
    return setPoint(*this, x, y, colour);
}

void PaletteCanvas::placeGlyph(const LabelGlyphs& glyphs, int character, platform::PixelPoint pen,
                               Rgb colour) {
    if (colour == lastColour_ || setLastColour(colour)) {
        grid_.placeGlyph(glyphs.bitmapAt(character), pen, lastIndex_);
    }
}

} // namespace picture
