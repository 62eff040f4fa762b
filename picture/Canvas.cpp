#include "picture/Canvas.h"

#include "picture/LabelGlyphs.h"

#include <utility>

namespace platform {

// The drawing area comes first among the bases, so that a drawing call reaches the canvas with no
// adjustment of its address; the front end only keeps the sink, whose interface has no state,
// until the first call.
Canvas::Canvas(PixelSize logicalSize, double devicePixelRatio, CanvasColours colours,
               std::string labelFontFile)
    : PictureDrawing(logicalSize, devicePixelRatio, colours, std::move(labelFontFile), *this),
      grid_(deviceSize(), this->colours().background) {}

Canvas::~Canvas() = default;

void Canvas::fillLine(PixelRect run, Rgb colour) {
    grid_.fill(run, colour);
}

Status Canvas::PSet(Single x, Single y, std::optional<Colour> colour) {
    return setPoint(*this, x, y, colour);
}

void Canvas::placeGlyph(const LabelGlyphs& glyphs, int character, PixelPoint pen, Rgb colour) {
    grid_.placeGlyph(glyphs.bitmapAt(character), pen, colour);
}

} // namespace platform
