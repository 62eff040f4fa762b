#include <QApplication>

#include <gtest/gtest.h>

// Widget tests run on Qt's offscreen platform at a device pixel ratio of 1, so that they need no
// display and compare logical pixels one for one.
int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
