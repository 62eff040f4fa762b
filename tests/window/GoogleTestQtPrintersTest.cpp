#include "tests/support/GoogleTestQtPrinters.h"

#include <QStringList>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// Made out of sight of the assertions, whose own text would otherwise hold what is looked for.
QString shown() {
    return QString("speed ") + QString::number(2);
}
const char* const asked = "speed 4";
QStringList shownLines() {
    return {shown()};
}
QRect shownRect() {
    return {1, 2, 3, 4};
}

} // namespace

// Fails when GoogleTest changes the way it formats a comparison: each failure must show the
// values as text and numbers.
TEST(GoogleTestQtPrinters, ShowQtValuesAsTextAndNumbersInAFailure) {
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(shown(), QString(asked)), "\"speed 2\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(shown(), QString(asked)), "\"speed 4\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(shown(), asked), "\"speed 4\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(shownLines(), QStringList()), "{ \"speed 2\" }");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(shownRect(), QRect()), "3×4 at (1, 2)");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(shownRect().topLeft(), QPoint()), "(1, 2)");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QColor(shownRect().x() * 255, 0, 0), QColor()), "#ffff0000");
}
