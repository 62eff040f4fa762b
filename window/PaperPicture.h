#pragma once

#include "picture/PictureDrawing.h"
#include "picture/PictureShapes.h"

#include <QPainterPath>

#include <array>

class QPainter;
class QRectF;

namespace window {

// A picture for paper: the drawing calls gathered as shapes, as for a PDF file, in the default
// colours, then painted into a printer's painter as filled rectangles (the points and the lines'
// runs) and the labels' glyph outlines, so that the printer gets shapes at its own resolution
// rather than a page-sized image.
class PaperPicture final : public picture::PictureShapes, public picture::PictureDrawing {
  public:
    explicit PaperPicture(platform::PixelSize size);
    ~PaperPicture() override;

    // Paints the picture onto place, in the painter's own units, its pixels stretched to fill it.
    // Raises the out-of-memory error when memory runs out.
    void paint(QPainter& painter, const QRectF& place) const;

  private:
    // The outline of the character of that index, made once, in pixels about its pen.
    const QPainterPath& glyphPath(int character) const;

    mutable std::array<QPainterPath, picture::LabelGlyphs::CharacterCount> glyphPaths_;
    mutable std::array<bool, picture::LabelGlyphs::CharacterCount> glyphPathMade_{};
};

} // namespace window
