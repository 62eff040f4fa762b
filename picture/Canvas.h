#pragma once

#include "picture/PictureDrawing.h"
#include "picture/PictureSink.h"
#include "picture/PixelGrid.h"
#include "picture/Rgb.h"
#include "platform/Geometry.h"

#include <string>

namespace picture {

// A raster picture that owns its pixels and is drawn on through the drawing area's calls. Its
// size is given in logical pixels; it holds them times the device pixel ratio, so that a window on
// a HiDPI screen shows it crisp. No toolkit is involved: a window only shows these pixels. As a
// sink it sets what its front end, or a test, hands it in device pixels.
class Canvas final : public PictureDrawing, public PictureSink {
  public:
    // Filled with the background. Raises the out-of-memory error when the pixels cannot be had.
    Canvas(platform::PixelSize logicalSize, double devicePixelRatio, CanvasColours colours,
           std::string labelFontFile = defaultLabelFontFile());

    ~Canvas() override;

    // Device pixels, row after row, deviceSize().width to a row.
    const Rgb* pixels() const { return grid_.pixels(); }
    Rgb pixel(int column, int row) const { return grid_.at(column, row); }

    // The device pixels drawn on since the last call, as one rectangle (empty when none), so that a
    // window repaints only what a click changed.
    platform::PixelRect takeChangedDeviceRect() { return grid_.takeChanged(); }

    // As the front end's, with each point handed straight to this canvas.
    platform::Status PSet(platform::Single x, platform::Single y,
                          std::optional<platform::Colour> colour) final;

    // Inline, here where PSet sees it, so that a point of a click costs no call.
    void fillPoint(platform::PixelRect pixels, Rgb colour) override {
        grid_.fillPoint(pixels, colour);
    }
    void fillLine(platform::PixelRect run, Rgb colour) override;
    void placeGlyph(const LabelGlyphs& glyphs, int character, platform::PixelPoint pen,
                    Rgb colour) override;

  private:
    PixelGrid<Rgb> grid_;
};

} // namespace picture
