#pragma once

#include "picture/PictureDrawing.h"
#include "picture/PictureShapes.h"

#include <string>

namespace picture {

// A drawing area that writes an SVG document of the picture in the same pixels as a canvas at
// ratio 1: viewBox and size in pixels, the points as one path per colour, lines as one path, and
// each label character's outline defined once and placed by <use>, so that the picture looks the
// same in every viewer, whatever fonts it has.
class SvgPicture final : public PictureShapes, public PictureDrawing {
  public:
    SvgPicture(platform::PixelSize size, CanvasColours colours,
               std::string labelFontFile = defaultLabelFontFile());
    // Out of line, so that this file holds the class's virtual table, also for the window's module.
    ~SvgPicture() override;

    // The whole document; std::bad_alloc passes when memory runs out.
    std::string document() const;

  private:
    void appendDefinitions(std::string& document) const;
    void appendPoints(std::string& document) const;
    void appendLines(std::string& document) const;
    void appendLabels(std::string& document) const;
};

} // namespace picture
