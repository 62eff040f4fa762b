/*
 * Turns a click's drawing calls into lists of dots and segments, each place converted under the
 * scale in force at that call, so a later Scale leaves kept places unmoved.
 */
#include "window/LoupeScene.h"

namespace window {

LoupeScene::LoupeScene(platform::PixelSize area, int samples)
    : coordinates_(area), samplesLeft_(samples) {}

platform::Status LoupeScene::Scale(platform::Integer x1, platform::Integer y1, platform::Integer x2,
                                   platform::Integer y2) {
    coordinates_.scale(x1, y1, x2, y2);
    return platform::StatusOk;
}

platform::Status LoupeScene::PSet(platform::Single x, platform::Single y,
                                  std::optional<platform::Colour> colour) {
    // Only coloured points spend the count, even those then found to have no place: with samples
    // 2, the third coloured point is dropped, while uncoloured ones still pass.
    if (colour && samplesLeft_-- <= 0) {
        return platform::StatusOk;
    }
    if (const auto at = coordinates_.exactPixelAt(x, y)) {
        dots_.push_back({*at, colour});
    }
    return platform::StatusOk;
}

platform::Status LoupeScene::Line(platform::Single x1, platform::Single y1, platform::Single x2,
                                  platform::Single y2) {
    const auto from = coordinates_.exactPixelAt(x1, y1);
    const auto to = coordinates_.exactPixelAt(x2, y2);
    // One end without a place drops the whole line.
    if (from && to) {
        segments_.push_back({*from, *to});
    }
    return platform::StatusOk;
}

void LoupeScene::Print(platform::Integer) {}

} // namespace window
