#pragma once

#include "picture/PictureDrawing.h"
#include "picture/PictureSink.h"
#include "picture/Rgb.h"
#include "platform/Geometry.h"

#include <memory>
#include <string>

namespace platform {

struct GlyphBitmap;

// A raster picture that owns its pixels and is drawn on through the drawing area's calls. Its
// size is given in logical pixels; it holds them times the device pixel ratio, so that a window on
// a HiDPI screen shows it crisp. No toolkit is involved: a window only shows these pixels. As a
// sink it sets what its front end, or a test, hands it in device pixels.
class Canvas final : public PictureDrawing, public PictureSink {
  public:
    // Filled with the background. Raises the out-of-memory error when the pixels cannot be had.
    Canvas(PixelSize logicalSize, double devicePixelRatio, CanvasColours colours,
           std::string labelFontFile = defaultLabelFontFile());

    ~Canvas() override;

    // Device pixels, row after row, deviceSize().width to a row.
    const Rgb* pixels() const { return pixels_.get(); }
    Rgb pixel(int column, int row) const { return pixels_[row * deviceSize().width + column]; }

    // The device pixels drawn on since the last call, as one rectangle (empty when none), so that a
    // window repaints only what a click changed.
    PixelRect takeChangedDeviceRect();

    // As the front end's, with each point handed straight to this canvas.
    Status PSet(Single x, Single y, std::optional<Colour> colour) final;

    // A point of one device pixel is set straight, here where PSet sees it: a point of a click
    // takes about half the time it takes through the general path (measured over the 1838
    // points).
    void fillPoint(PixelRect pixels, Rgb colour) override {
        if (pixels.right - pixels.left == 1 && pixels.bottom - pixels.top == 1) {
            pixels_[pixels.top * deviceSize().width + pixels.left] = colour;
            changed_ = changed_.united(pixels);
            return;
        }
        fillDevice(pixels, colour);
    }
    void fillLine(PixelRect run, Rgb colour) override;
    // Black and white glyphs, set rather than blended: a label printed again leaves the same
    // pixels.
    void placeGlyph(const LabelGlyphs& glyphs, int character, PixelPoint pen, Rgb colour) override;

  private:
    void fillDevice(PixelRect rect, Rgb colour);
    void setDevicePixel(int column, int row, Rgb colour);
    // False when the glyph has no ink at this size.
    bool setInk(const GlyphBitmap& glyph, PixelPoint pen, Rgb colour);

    std::unique_ptr<Rgb[]> pixels_;
    PixelRect changed_;
};

} // namespace platform
