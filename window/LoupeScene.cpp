#include "window/LoupeScene.h"

namespace platform {

LoupeScene::LoupeScene(PixelSize area, int samples) : coordinates_(area), samplesLeft_(samples) {}

Status LoupeScene::Scale(Integer x1, Integer y1, Integer x2, Integer y2) {
    coordinates_.scale(x1, y1, x2, y2);
    return StatusOk;
}

Status LoupeScene::PSet(Single x, Single y, std::optional<Colour> colour) {
    if (colour && samplesLeft_-- <= 0) {
        return StatusOk;
    }
    if (const auto at = coordinates_.exactPixelAt(x, y)) {
        dots_.push_back({*at, colour});
    }
    return StatusOk;
}

Status LoupeScene::Line(Single x1, Single y1, Single x2, Single y2) {
    const auto from = coordinates_.exactPixelAt(x1, y1);
    const auto to = coordinates_.exactPixelAt(x2, y2);
    if (from && to) {
        segments_.push_back({*from, *to});
    }
    return StatusOk;
}

void LoupeScene::Print(Integer) {}

} // namespace platform
