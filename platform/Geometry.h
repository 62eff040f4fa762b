#pragma once

#include <algorithm>

namespace platform {

// A pixel's column and row; in logical pixels unless said otherwise.
struct PixelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(PixelPoint, PixelPoint) = default;
};

struct PixelSize {
    int width = 0;
    int height = 0;
    bool isEmpty() const { return width <= 0 || height <= 0; }
    friend bool operator==(PixelSize, PixelSize) = default;
};

// Pixels from left to right - 1 and top to bottom - 1; empty when right <= left or bottom <= top.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool isEmpty() const { return right <= left || bottom <= top; }

    // The pixels in both; empty, though not necessarily all zero, when they do not meet.
    PixelRect intersected(PixelRect other) const {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }

    // The smallest rectangle holding both, sides compared as they are: a rectangle whose sides
    // are reversed (right < left, bottom < top) takes no part, so growing from one takes no test.
    PixelRect united(PixelRect other) const {
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }

    friend bool operator==(PixelRect, PixelRect) = default;
};

} // namespace platform
