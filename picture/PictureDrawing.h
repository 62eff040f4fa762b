#pragma once

#include "picture/Rgb.h"
#include "picture/UserCoordinates.h"
#include "platform/DrawingArea.h"
#include "platform/Geometry.h"

#include <optional>
#include <string>

namespace picture {

class LabelGlyphs;
class PictureSink;

// Statuses of failed drawing calls.
inline constexpr platform::Status StatusNoImage = -1;
inline constexpr platform::Status StatusEmptyScale = -2;
inline constexpr platform::Status StatusBadCoordinate = -3;

// The colours a picture is drawn in; the curve brings its own.
struct CanvasColours {
    Rgb background = White;
    Rgb foreground = Black;

    bool operator==(const CanvasColours&) const = default;
};

// What the drawing calls mean, the same for every kind of picture: their statuses, the user
// coordinates, the current position, what is clipped and where a label's glyphs go. It hands its
// sink only what is to be put down, in device pixels: a picture of logical pixels times the device
// pixel ratio, each logical pixel covering at least one device pixel at any ratio. So every back
// end shows the same pixels by construction.
class PictureDrawing : public platform::DrawingArea {
  public:
    // The sink is told nothing before the first drawing call. A picture of no pixels fails every
    // drawing call with StatusNoImage, and Print with an error. Raises the out-of-memory error
    // when the device pixels could not be counted in an int.
    PictureDrawing(platform::PixelSize logicalSize, double devicePixelRatio, CanvasColours colours,
                   std::string labelFontFile, PictureSink& sink);

    PictureDrawing(const PictureDrawing&) = delete;
    PictureDrawing& operator=(const PictureDrawing&) = delete;
    ~PictureDrawing() override;

    platform::PixelSize logicalSize() const { return logicalSize_; }
    platform::PixelSize deviceSize() const { return deviceSize_; }
    double devicePixelRatio() const { return ratio_; }
    // Opaque, whatever the colours given said.
    CanvasColours colours() const { return colours_; }
    // How the last Scale maps user coordinates to the logical pixels drawn on.
    const UserCoordinates& coordinates() const { return coordinates_; }

    platform::Status Scale(platform::Integer x1, platform::Integer y1, platform::Integer x2,
                           platform::Integer y2) final;
    // As setPoint, through the sink's interface.
    platform::Status PSet(platform::Single x, platform::Single y,
                          std::optional<platform::Colour> colour) override;
    platform::Status Line(platform::Single x1, platform::Single y1, platform::Single x2,
                          platform::Single y2) final;
    // Raises an error naming the font file when it cannot be read.
    void Print(platform::Integer value) final;

    // Reads the labels' glyphs now rather than at the first Print, so that the first click does
    // not wait for the font. A font that cannot be read is left for that Print to report.
    void prepareLabels();

    // DejaVu Sans as Debian installs it (fonts-dejavu-core).
    static std::string defaultLabelFontFile();

  protected:
    // What PSet means, for a sink of a type known where it is called: a back end that is handed
    // many points (the canvas, 1838 for a click) binds it to itself and pays no call for each.
    // A point outside the area is left out without a word: a plot may reach past its scale.
    template <typename Sink>
    platform::Status setPoint(Sink& sink, platform::Single x, platform::Single y,
                              std::optional<platform::Colour> colour) {
        if (!hasPixels()) {
            return StatusNoImage;
        }
        const std::optional<platform::PixelPoint> pixel = coordinates_.pixelAt(x, y);
        if (!pixel) {
            return StatusBadCoordinate;
        }
        if (unsigned(pixel->x) < unsigned(logicalSize_.width) &&
            unsigned(pixel->y) < unsigned(logicalSize_.height)) {
            const platform::PixelRect logical{pixel->x, pixel->y, pixel->x + 1, pixel->y + 1};
            const Rgb shown = colour ? rgbFromColour(*colour) : colours_.foreground;
            // Apart, so that a sink seen here knows a point at ratio 1 to be one pixel.
            if (ratio_ == 1) {
                sink.fillPoint(logical, shown);
            } else {
                sink.fillPoint(scaledRect(logical), shown);
            }
        }
        position_ = *pixel;
        return platform::StatusOk;
    }

  private:
    bool hasPixels() const { return !deviceSize_.isEmpty(); }
    // At ratio 1 a logical pixel is its device pixel, and a point of a click takes no arithmetic.
    platform::PixelRect deviceRect(platform::PixelRect logical) const {
        return ratio_ == 1 ? logical : scaledRect(logical);
    }
    platform::PixelRect scaledRect(platform::PixelRect logical) const;
    void prepareLabelsOrRaise();

    platform::PixelSize logicalSize_;
    double ratio_;
    platform::PixelSize deviceSize_;
    CanvasColours colours_;
    std::string labelFontFile_;
    PictureSink& sink_;
    UserCoordinates coordinates_;
    platform::PixelPoint position_;
    // The glyphs of the labels at the device size, loaded at the first Print.
    const LabelGlyphs* glyphs_ = nullptr;
};

} // namespace picture
