#pragma once

#include "platform/DrawingArea.h"
#include "platform/Geometry.h"
#include "platform/picture/Rgb.h"
#include "platform/picture/UserCoordinates.h"

#include <memory>
#include <string>

namespace platform {

class LabelGlyphs;
struct GlyphBitmap;

// Statuses of failed drawing calls.
inline constexpr Status StatusNoImage = -1;
inline constexpr Status StatusEmptyScale = -2;
inline constexpr Status StatusBadCoordinate = -3;

// The colours a picture is drawn in; the curve brings its own.
struct CanvasColours {
    Rgb background = White;
    Rgb foreground = Black;

    bool operator==(const CanvasColours&) const = default;
};

// A raster picture that owns its pixels and is drawn on through the drawing area's calls. Its
// size is given in logical pixels; it holds them times the device pixel ratio, so that a window on
// a HiDPI screen shows it crisp. Every point, line pixel and label covers at least one device
// pixel at any ratio. No toolkit is involved: a window only shows these pixels.
class Canvas final : public DrawingArea {
  public:
    // Filled with the background. Raises the out-of-memory error when the pixels cannot be had. A
    // canvas of no pixels fails every drawing call with StatusNoImage, and Print with an error.
    Canvas(PixelSize logicalSize, double devicePixelRatio, CanvasColours colours,
           std::string labelFontFile = defaultLabelFontFile());

    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas() override;

    PixelSize logicalSize() const { return logicalSize_; }
    PixelSize deviceSize() const { return deviceSize_; }
    double devicePixelRatio() const { return ratio_; }
    // How the last Scale maps user coordinates to the logical pixels drawn on.
    const UserCoordinates& coordinates() const { return coordinates_; }

    // Device pixels, row after row, deviceSize().width to a row.
    const Rgb* pixels() const { return pixels_.get(); }
    Rgb pixel(int column, int row) const { return pixels_[row * deviceSize_.width + column]; }

    // The device pixels drawn on since the last call, as one rectangle (empty when none), so that a
    // window repaints only what a click changed.
    PixelRect takeChangedDeviceRect();

    Status Scale(Integer x1, Integer y1, Integer x2, Integer y2) override;
    Status PSet(Single x, Single y, std::optional<Colour> colour) override;
    Status Line(Single x1, Single y1, Single x2, Single y2) override;
    // Raises an error naming the font file when it cannot be read.
    void Print(Integer value) override;

    // Reads the labels' glyphs now rather than at the first Print, so that the first click does
    // not wait for the font. A font that cannot be read is left for that Print to report.
    void prepareLabels();

    // DejaVu Sans as Debian installs it (fonts-dejavu-core).
    static std::string defaultLabelFontFile();

  private:
    void prepareLabelsOrRaise();
    void fillLogical(PixelPoint pixel, Rgb colour);
    void fillDevice(PixelRect rect, Rgb colour);
    void setDevicePixel(int column, int row, Rgb colour);
    // False when the glyph has no ink at this size.
    bool setInk(const GlyphBitmap& glyph, int pen, int baseline);
    void includeInChanged(PixelRect rect);

    PixelSize logicalSize_;
    double ratio_;
    PixelSize deviceSize_;
    CanvasColours colours_;
    std::string labelFontFile_;
    std::unique_ptr<Rgb[]> pixels_;
    UserCoordinates coordinates_;
    PixelPoint position_;
    PixelRect changed_;
    // The glyphs of the labels at this canvas's size, loaded at the first Print.
    const LabelGlyphs* glyphs_ = nullptr;
};

} // namespace platform
