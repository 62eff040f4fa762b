#pragma once

// How a failed comparison prints the Qt types the tests compare: as their text or their numbers,
// not as their bytes. GoogleTest finds a PrintTo by the argument's namespace, Qt's global one.
// Only here does a test reach into GoogleTest's internals: a QString against a string literal
// would otherwise print the literal's address (see GoogleTestQtPrintersTest.cpp).

#include <QByteArray>
#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << ::testing::PrintToString(text.toStdString());
}
inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << ::testing::PrintToString(bytes.toStdString());
}
inline void PrintTo(const QPoint& point, std::ostream* out) {
    *out << '(' << point.x() << ", " << point.y() << ')';
}
inline void PrintTo(const QPointF& point, std::ostream* out) {
    *out << '(' << point.x() << ", " << point.y() << ')';
}
inline void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << "×" << size.height();
}
inline void PrintTo(const QRect& rect, std::ostream* out) {
    *out << rect.width() << "×" << rect.height() << " at (" << rect.x() << ", " << rect.y() << ')';
}
inline void PrintTo(const QColor& colour, std::ostream* out) {
    *out << colour.name(QColor::HexArgb).toStdString();
}

namespace testing::internal {

// A string literal compared with a QString is text too.
template <> class FormatForComparison<const char*, QString> {
  public:
    static std::string Format(const char* value) { return ::testing::PrintToString(value); }
};
template <> class FormatForComparison<char*, QString> {
  public:
    static std::string Format(char* value) { return ::testing::PrintToString(value); }
};

} // namespace testing::internal
