#pragma once

#include "picture/LabelGlyphs.h"
#include "picture/PictureSink.h"
#include "picture/Rgb.h"
#include "platform/Geometry.h"

#include <array>
#include <functional>
#include <vector>

namespace picture {

// What a picture drawn as shapes holds, gathered for a writer of SVG or PDF to put down in its
// own words: the points by colour, the lines' runs and the labels' glyphs, all at ratio 1.
class PictureShapes : public PictureSink {
  public:
    explicit PictureShapes(platform::PixelSize size) : size_(size) {}

    // One label character placed.
    struct PlacedGlyph {
        int character = 0;
        platform::PixelPoint pen;
    };

    // Hands visit each colour of the points, in the order each was first used, with the pixels
    // that show it, row after row: each pixel once, in the colour it was set in last, as a canvas
    // shows it; std::bad_alloc passes when memory runs out.
    void forEachPointColour(
        const std::function<void(Rgb colour, const std::vector<platform::PixelPoint>& pixels)>&
            visit) const;

    // Over every point, whenever the line was drawn: a plot draws its curve before its axes.
    const std::vector<platform::PixelRect>& lineRuns() const { return lineRuns_; }
    const std::vector<PlacedGlyph>& placedGlyphs() const { return placedGlyphs_; }
    // Whether a label holds the character of that index; each held one is defined once.
    bool characterUsed(int character) const { return charactersUsed_[std::size_t(character)]; }
    // The glyphs the labels were placed with; null before any was.
    const LabelGlyphs* glyphs() const { return glyphs_; }

    // Each lets std::bad_alloc pass when memory runs out.
    void fillPoint(platform::PixelRect pixels, Rgb colour) override;
    void fillLine(platform::PixelRect run, Rgb colour) override;
    // In the foreground, which a writer knows: the labels have no colour of their own.
    void placeGlyph(const LabelGlyphs& glyphs, int character, platform::PixelPoint pen,
                    Rgb colour) override;

  private:
    // One point set: its pixel, row after row, and its colour's place in pointColours_.
    struct PointSet {
        int pixel = 0;
        int colour = 0;
    };

    platform::PixelSize size_;
    // In the order each colour was first used, so that the document is the same on every run.
    std::vector<Rgb> pointColours_;
    // Every point set, in the order set: a few growing blocks, where a set of pixels would take
    // an allocation for each.
    std::vector<PointSet> pointsSet_;
    std::vector<platform::PixelRect> lineRuns_;
    std::vector<PlacedGlyph> placedGlyphs_;
    std::array<bool, LabelGlyphs::CharacterCount> charactersUsed_{};
    const LabelGlyphs* glyphs_ = nullptr;
};

} // namespace picture
