#include <QApplication>

#include <gtest/gtest.h>

// Widget tests run on Qt's offscreen platform at a device pixel ratio of 1, so that they need no
// display and compare logical pixels one for one; and in English, whatever language the user
// running them speaks, as they expect the texts: a test of a translation switches to it itself.
int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qputenv("LC_ALL", "C.UTF-8");
    qunsetenv("LANGUAGE");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
