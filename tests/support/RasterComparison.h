#pragma once

#include "tests/support/GoogleTestQtPrinters.h"

#include <QImage>
#include <QPoint>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

// Pictures that another program rasterised from a vector or a finer picture, against the pixels
// the program draws: each pixel of a kind must have one of that kind within a pixel in the other.

using PixelKind = std::function<bool(QRgb)>;

inline bool isRed(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) < 160 && qBlue(pixel) < 160;
}

// The axes and the numbers; a rasteriser's smoothed edge of a glyph is still dark at its core.
inline bool isDark(QRgb pixel) {
    return qRed(pixel) < 128 && qGreen(pixel) < 128 && qBlue(pixel) < 128;
}

inline bool kindNear(const QImage& image, QPoint pixel, const PixelKind& kind, int reach = 1) {
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint near = pixel + QPoint(dx, dy);
            if (image.rect().contains(near) && kind(image.pixel(near))) {
                return true;
            }
        }
    }
    return false;
}

// The pixels of kind in one picture with none of nearKind within reach pixels in the other; the
// first few are named, so that a failure shows where.
inline int strayPixels(const QImage& from, const QImage& to, const PixelKind& kind,
                       const PixelKind& nearKind, int reach, int& ofKind, std::string& where) {
    int stray = 0;
    for (int row = 0; row < from.height(); ++row) {
        for (int column = 0; column < from.width(); ++column) {
            if (!kind(from.pixel(column, row))) {
                continue;
            }
            ++ofKind;
            if (!kindNear(to, QPoint(column, row), nearKind, reach) && stray++ < 5) {
                where += " (" + std::to_string(column) + ", " + std::to_string(row) + ")";
            }
        }
    }
    return stray;
}

inline int strayPixels(const QImage& from, const QImage& to, const PixelKind& kind, int& ofKind,
                       std::string& where) {
    return strayPixels(from, to, kind, kind, 1, ofKind, where);
}

inline int pixelsOfKind(const QImage& image, const PixelKind& kind) {
    int count = 0;
    for (int row = 0; row < image.height(); ++row) {
        for (int column = 0; column < image.width(); ++column) {
            count += kind(image.pixel(column, row)) ? 1 : 0;
        }
    }
    return count;
}

// A colour of the picture: the pixels that clearly show it, and those that show it at least in
// part, as a rasteriser's pixel does that a pixel of the picture only partly covers.
struct NamedKind {
    const char* name;
    PixelKind clearly;
    PixelKind partly;
    // How many pixels apart the two may show it.
    int reach = 1;
};

// Both ways, for each kind: every pixel clearly of it in one picture has one at least partly of it
// within its reach, a pixel unless it says, in the other, and each picture has more than a thousand
// of it to compare.
inline void expectKindsWithinAPixel(const QImage& expected, const char* expectedName,
                                    const QImage& actual, const char* actualName,
                                    std::initializer_list<NamedKind> kinds) {
    for (const auto& [kindName, clearly, partly, reach] : kinds) {
        int ofKind = 0;
        std::string where;
        EXPECT_EQ(strayPixels(expected, actual, clearly, partly, reach, ofKind, where), 0)
            << kindName << " in the " << expectedName << ", not in the " << actualName << ":"
            << where;
        where.clear();
        EXPECT_EQ(strayPixels(actual, expected, clearly, partly, reach, ofKind, where), 0)
            << kindName << " in the " << actualName << ", not in the " << expectedName << ":"
            << where;
        // Something of the kind is there to compare: the curve, the axes and the numbers.
        EXPECT_GT(pixelsOfKind(expected, partly), 1000) << kindName << " in the " << expectedName;
        EXPECT_GT(pixelsOfKind(actual, partly), 1000) << kindName << " in the " << actualName;
    }
}

// The red of the curve and the dark of the axes and numbers.
inline void expectRedAndDarkWithinAPixel(const QImage& expected, const char* expectedName,
                                         const QImage& actual, const char* actualName) {
    expectKindsWithinAPixel(expected, expectedName, actual, actualName,
                            {{"red", isRed, isRed}, {"dark", isDark, isDark}});
}
