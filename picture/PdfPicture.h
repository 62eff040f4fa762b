#pragma once

#include "picture/PictureDrawing.h"
#include "picture/PictureShapes.h"

#include <string>

namespace picture {

// A sheet of paper, in PDF points (1/72 inch).
struct PaperPoints {
    double width = 0;
    double height = 0;
};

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

    // The whole file, its page the picture's size; std::bad_alloc passes when memory runs out.
    std::string document() const;
    // The whole file, its page that paper with the picture at its true size in the middle, its
    // corner on the nearest whole pixel from the paper's edges, so that a page seen at 96 pixels
    // an inch shows each pixel of the picture whole, as the screen does.
    std::string documentOnPaper(PaperPoints paper) const;

  private:
    // Clipped to the picture where the page is larger.
    std::string documentOnPage(PaperPoints page, platform::PixelPoint corner, bool clipped) const;
    std::string pageContent(double pageHeight, platform::PixelPoint corner, bool clipped) const;
    std::string glyphNames() const;
};

} // namespace picture
