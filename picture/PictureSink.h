#pragma once

#include "picture/Rgb.h"
#include "platform/Geometry.h"

namespace picture {

class LabelGlyphs;

// What a picture's back end puts down, once the drawing calls have been given their meaning:
// everything arrives in device pixels, inside the picture, in the colour it is to show. The
// raster canvas sets its pixels, the SVG and the PDF write shapes.
class PictureSink {
  public:
    virtual ~PictureSink() = default;

    // The device pixels of one point, set in that colour over whatever was there.
    virtual void fillPoint(platform::PixelRect pixels, Rgb colour) = 0;
    // One straight run of a line's device pixels, a row or a column at ratio 1.
    virtual void fillLine(platform::PixelRect run, Rgb colour) = 0;
    // One character of a label: the index in LabelGlyphs::Characters of a glyph of glyphs, which
    // are at the sink's size, with the pen at that device pixel on the baseline. May lie partly
    // or wholly outside the picture: the sink clips it as its glyphs fall.
    virtual void placeGlyph(const LabelGlyphs& glyphs, int character, platform::PixelPoint pen,
                            Rgb colour) = 0;
};

} // namespace picture
