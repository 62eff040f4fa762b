#pragma once

#include "picture/PictureDrawing.h"
#include "picture/PictureShapes.h"

#include <string>

namespace picture {

// A drawing area that writes a one-page PDF of the picture in the same pixels as a canvas at
// ratio 1, a pixel being 1/96 inch: the points as one filled path per colour, the lines as one,
// and each label character's outline once, as a form placed wherever it is printed, so that no
// font is embedded or needed. The same calls give the same bytes on every run.
class PdfPicture final : public PictureShapes, public PictureDrawing {
  public:
    PdfPicture(platform::PixelSize size, CanvasColours colours,
               std::string labelFontFile = defaultLabelFontFile());
    // Out of line, so that this file holds the class's virtual table, also for the window's module.
    ~PdfPicture() override;

    // The whole file; std::bad_alloc passes when memory runs out.
    std::string document() const;

  private:
    std::string pageContent() const;
    std::string glyphNames() const;
};

} // namespace picture
