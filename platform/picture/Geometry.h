#pragma once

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
    friend bool operator==(PixelRect, PixelRect) = default;
};

} // namespace platform
