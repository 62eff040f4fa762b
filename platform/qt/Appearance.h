#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

namespace platform {

// The colours and font a drawing area draws with.
struct Appearance {
    QColor background;
    QColor foreground;
    QFont font;
};

// A drawing area takes the palette's Base behind and Text in front, the colours of a page of
// text, so that the picture follows the desktop's light or dark theme.
inline Appearance appearanceFrom(const QPalette& palette, const QFont& font) {
    return {palette.color(QPalette::Base), palette.color(QPalette::Text), font};
}

} // namespace platform
