#pragma once

#include "picture/PictureDrawing.h"
#include "picture/PictureSink.h"
#include "picture/PixelGrid.h"
#include "picture/Rgb.h"

#include <array>
#include <cstdint>
#include <string>

namespace picture {

// A raster picture of one byte a pixel, each the index of its colour in a palette of the colours
// drawn, for a picture written as PNG: a plot has three colours, and its PNG is palette-indexed
// anyway: a quarter of the memory of the canvas a window shows (351 KB for PicGraph), and a render
// took 262 page faults fewer (674 against 936). Holds at most 256 colours: what is drawn in a
// colour beyond those is left out, and the picture says it overflowed.
class PaletteCanvas final : public PictureDrawing, public PictureSink {
  public:
    static constexpr int Capacity = 256;

    // Filled with the background, the palette's first colour. Raises the out-of-memory error
    // when the pixels cannot be had.
    PaletteCanvas(platform::PixelSize logicalSize, double devicePixelRatio, CanvasColours colours,
                  std::string labelFontFile = defaultLabelFontFile());

    ~PaletteCanvas() override;

    // Device pixels, row after row, deviceSize().width to a row, as indices into palette().
    const std::uint8_t* indices() const { return grid_.pixels(); }
    const Rgb* palette() const { return palette_.data(); }
    // The colours drawn in, the background first; some may since have been drawn over.
    int paletteSize() const { return colourCount_; }
    Rgb pixel(int column, int row) const { return palette_[grid_.at(column, row)]; }
    // True once something was drawn in a colour beyond the palette's capacity.
    bool overflowed() const { return overflowed_; }

    // As the front end's, with each point handed straight to this canvas.
    platform::Status PSet(platform::Single x, platform::Single y,
                          std::optional<platform::Colour> colour) final;

    // Inline, here where PSet sees it, so that a point costs no call.
    void fillPoint(platform::PixelRect pixels, Rgb colour) override {
        if (colour == lastColour_ || setLastColour(colour)) {
            grid_.fillPoint(pixels, lastIndex_);
        }
    }
    void fillLine(platform::PixelRect run, Rgb colour) override;
    void placeGlyph(const LabelGlyphs& glyphs, int character, platform::PixelPoint pen,
                    Rgb colour) override;

  private:
    // Makes colour the last one drawn in, adding it to the palette where it is new; false when
    // the palette is full.
    bool setLastColour(Rgb colour);

    std::array<Rgb, Capacity> palette_{};
    int colourCount_ = 1;
    Rgb lastColour_;
    std::uint8_t lastIndex_ = 0;
    bool overflowed_ = false;
    PixelGrid<std::uint8_t> grid_;
};

} // namespace picture
