#pragma once

#include "picture/UserCoordinates.h"
#include "platform/DrawingArea.h"
#include "platform/Geometry.h"

#include <optional>
#include <vector>

namespace platform {

// What a click draws, kept as exact places in the picture's pixels rather than as pixels, for the
// loupe to draw magnified: each point where it lies between pixels, each line from end to end.
// Draws nothing; every call succeeds.
class LoupeScene final : public DrawingArea {
  public:
    // A point set: a sample of the curve in its own colour, or an axis's tick point without one.
    struct Dot {
        UserPoint at;
        std::optional<Colour> colour;
    };
    struct Segment {
        UserPoint from, to;
    };

    // Keeps at most samples of the curve's points: those a click drew before it stopped.
    LoupeScene(PixelSize area, int samples);

    const std::vector<Dot>& dots() const { return dots_; }
    const std::vector<Segment>& segments() const { return segments_; }

    Status Scale(Integer x1, Integer y1, Integer x2, Integer y2) override;
    Status PSet(Single x, Single y, std::optional<Colour> colour) override;
    Status Line(Single x1, Single y1, Single x2, Single y2) override;
    void Print(Integer value) override;

  private:
    UserCoordinates coordinates_;
    int samplesLeft_;
    std::vector<Dot> dots_;
    std::vector<Segment> segments_;
};

} // namespace platform
