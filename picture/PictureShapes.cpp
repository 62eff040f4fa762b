/*
 * Records points, line runs and glyphs as drawing calls hand them over, and works out only on
 * reading which colour each pixel ends up with. Points are kept in call order, which later decides
 * between points on the same pixel.
 */
#include "picture/PictureShapes.h"

#include "platform/RuntimeError.h"

#include <algorithm>
#include <new>

namespace picture {

// A point is one pixel at ratio 1.
void PictureShapes::fillPoint(platform::PixelRect pixels, Rgb colour) {
    const auto found = std::find(pointColours_.begin(), pointColours_.end(), colour);
    const int colourIndex = int(found - pointColours_.begin());
    if (found == pointColours_.end()) {
        pointColours_.push_back(colour);
    }
    // Row by row index: at width 10, the point (3, 2) becomes 23, taken apart again as 23 % 10 and
    // 23 / 10.
    pointsSet_.push_back({pixels.top * size_.width + pixels.left, colourIndex});
}

void PictureShapes::fillLine(platform::PixelRect run, Rgb) {
    lineRuns_.push_back(run);
}

void PictureShapes::placeGlyph(const LabelGlyphs& glyphs, int character, platform::PixelPoint pen,
                               Rgb) {
    glyphs_ = &glyphs;
    charactersUsed_[std::size_t(character)] = true;
    placedGlyphs_.push_back({character, pen});
}

void PictureShapes::forEachPointColour(
    const std::function<void(Rgb colour, const std::vector<platform::PixelPoint>& pixels)>& visit)
    const {
    std::vector<PointSet> shown = pointsSet_;
    std::stable_sort(shown.begin(), shown.end(),
                     [](PointSet a, PointSet b) { return a.pixel < b.pixel; });
    const auto samePixel = [](PointSet a, PointSet b) { return a.pixel == b.pixel; };
    // Run backwards, unique keeps the last point set on each pixel, gathered at the back; the
    // stable sort before it is what keeps call order within a pixel.
    shown.erase(shown.begin(), std::unique(shown.rbegin(), shown.rend(), samePixel).base());
    std::stable_sort(shown.begin(), shown.end(),
                     [](PointSet a, PointSet b) { return a.colour < b.colour; });
    std::vector<platform::PixelPoint> pixels;
    for (auto point = shown.begin(); point != shown.end(); ++point) {
        pixels.push_back({point->pixel % size_.width, point->pixel / size_.width});
        // A colour wholly painted over has no points left and is not visited.
        if (point + 1 == shown.end() || point[1].colour != point->colour) {
            visit(pointColours_[std::size_t(point->colour)], pixels);
            pixels.clear();
        }
    }
}

} // namespace picture
