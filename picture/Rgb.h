#pragma once

#include "platform/Types.h"

#include <cstdint>

namespace picture {

// A pixel as the canvas stores it: 0xFFRRGGBB, opaque, the layout toolkits call RGB32.
using Rgb = std::uint32_t;

inline constexpr Rgb White = 0xFFFFFFFFU;
inline constexpr Rgb Black = 0xFF000000U;
inline constexpr Rgb PureRed = 0xFFFF0000U;

inline constexpr Rgb rgb(int red, int green, int blue) {
    return 0xFF000000U | (Rgb(red & 0xFF) << 16) | (Rgb(green & 0xFF) << 8) | Rgb(blue & 0xFF);
}

// A drawing call's colour, laid out 0x00BBGGRR.
inline constexpr Rgb rgbFromColour(platform::Colour colour) {
    return rgb(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

inline constexpr int redOf(Rgb pixel) {
    return int((pixel >> 16) & 0xFF);
}
inline constexpr int greenOf(Rgb pixel) {
    return int((pixel >> 8) & 0xFF);
}
inline constexpr int blueOf(Rgb pixel) {
    return int(pixel & 0xFF);
}

} // namespace picture
