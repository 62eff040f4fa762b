#pragma once

#include "picture/UserCoordinates.h"
#include "platform/DrawingArea.h"
#include "platform/Geometry.h"

#include <optional>
#include <vector>

namespace window {

// What a click draws, kept as exact places in the picture's pixels rather than as pixels, for the
// loupe to draw magnified: each point where it lies between pixels, each line from end to end.
// Draws nothing; every call succeeds.
class LoupeScene final : public platform::DrawingArea {
  public:
    // A point set: a sample of the curve in its own colour, or an axis's tick point without one.
    struct Dot {
        picture::UserPoint at;
        std::optional<platform::Colour> colour;
    };
    struct Segment {
        picture::UserPoint from, to;
    };

    // Keeps at most samples of the curve's points: those a click drew before it stopped.
    LoupeScene(platform::PixelSize area, int samples);

    const std::vector<Dot>& dots() const { return dots_; }
    const std::vector<Segment>& segments() const { return segments_; }

    platform::Status Scale(platform::Integer x1, platform::Integer y1, platform::Integer x2,
                           platform::Integer y2) override;
    platform::Status PSet(platform::Single x, platform::Single y,
                          std::optional<platform::Colour> colour) override;
    platform::Status Line(platform::Single x1, platform::Single y1, platform::Single x2,
                          platform::Single y2) override;
    void Print(platform::Integer value) override;

  private:
    picture::UserCoordinates coordinates_;
    int samplesLeft_;
    std::vector<Dot> dots_;
    std::vector<Segment> segments_;
};

} // namespace window
