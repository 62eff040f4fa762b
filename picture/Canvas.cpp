#include "picture/Canvas.h"

#include "picture/LabelGlyphs.h"

#include <utility>

namespace picture {

// The drawing area comes first among the bases, so that a drawing call reaches the canvas with no
// adjustment of its address; the front end only keeps the sink, whose interface has no state,
// until the first call.
Canvas::Canvas(platform::PixelSize logicalSize, double devicePixelRatio, CanvasColours colours,
               std::string labelFontFile)
    : PictureDrawing(logicalSize, devicePixelRatio, colours, std::move(labelFontFile), *this),
      grid_(deviceSize(), this->colours().background) {}

Canvas::~Canvas() = default;

void Canvas::fillLine(platform::PixelRect run, Rgb colour) {
    grid_.fill(run, colour);
}

platform::Status Canvas::PSet(platform::Single x, platform::Single y,
                              std::optional<platform::Colour> colour) {
    return setPoint(*this, x, y, colour);
}

void Canvas::placeGlyph(const LabelGlyphs& glyphs, int character, platform::PixelPoint pen,
                        Rgb colour) {
    grid_.placeGlyph(glyphs.bitmapAt(character), pen, colour);
}

} // namespace picture
