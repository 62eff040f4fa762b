#pragma once

#include "platform/DrawingArea.h"
#include "platform/picture/Canvas.h"
#include "platform/picture/UserCoordinates.h"

#include <array>
#include <string>
#include <vector>

namespace platform {

// A drawing area that writes an SVG document of the picture in the same pixels as a canvas at
// ratio 1: viewBox and size in pixels, the points as one path per colour, lines as one path, and
// each label character's outline defined once and placed by <use>, so that the picture looks the
// same in every viewer, whatever fonts it has.
class SvgPicture final : public DrawingArea {
  public:
    SvgPicture(PixelSize size, CanvasColours colours,
               std::string labelFontFile = Canvas::defaultLabelFontFile());

    Status Scale(Integer x1, Integer y1, Integer x2, Integer y2) override;
    Status PSet(Single x, Single y, std::optional<Colour> colour) override;
    Status Line(Single x1, Single y1, Single x2, Single y2) override;
    void Print(Integer value) override;

    // The whole document. Raises the out-of-memory error when memory runs out.
    std::string document() const;

  private:
    // One point set: its pixel, row after row, and its colour's place in pointColours_.
    struct PointSet {
        int pixel = 0;
        int colour = 0;
    };

    bool hasPixels() const { return !size_.isEmpty(); }
    void addPoint(PixelPoint pixel, Rgb colour);
    void addLine(PixelPoint from, PixelPoint to);
    void addRectangle(PixelRect rectangle);
    void addLabel(const std::string& text);
    void appendDefinitions(std::string& document) const;
    void appendPoints(std::string& document) const;

    PixelSize size_;
    CanvasColours colours_;
    std::string labelFontFile_;
    UserCoordinates coordinates_;
    PixelPoint position_;
    // In the order each colour was first used, so that the document is the same on every run.
    std::vector<Rgb> pointColours_;
    // Every point set inside the picture, in the order set: a few growing blocks, where a set of
    // pixels would take an allocation for each.
    std::vector<PointSet> pointsSet_;
    // Over every point, whenever the line was drawn: a plot draws its curve before its axes.
    std::string linePath_;
    std::string labelUses_;
    // Which of LabelGlyphs::Characters the labels hold; each held one is defined once.
    std::array<bool, 11> charactersUsed_{};
    // The glyphs at the labels' size, loaded at the first Print.
    const LabelGlyphs* glyphs_ = nullptr;
};

} // namespace platform
