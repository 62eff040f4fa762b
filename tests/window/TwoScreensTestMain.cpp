#include <QApplication>
#include <QTemporaryFile>

#include <cstdio>

#include <gtest/gtest.h>

// Widget tests on Qt's offscreen platform with two screens side by side: the first, the primary,
// at a device pixel ratio of 1; the second, 1280 x 1024 device pixels at ratio 2 (192 dots per
// inch), as a desktop scaled by 2 has it, so that a window can be moved from one ratio to the
// other. In English, as QtTestMain runs its tests.
int main(int argc, char* argv[]) {
    QTemporaryFile screens;
    if (!screens.open()) {
        std::fprintf(stderr, "cannot write the offscreen screens' description: %s\n",
                     qPrintable(screens.errorString()));
        return 1;
    }
    screens.write(R"({"screens": [
        {"name": "Plain", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96},
        {"name": "Scaled", "x": 1024, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 192}
    ]})");
    screens.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    qputenv("QT_SCALE_FACTOR", "1");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
    qputenv("LC_ALL", "C.UTF-8");
    qunsetenv("LANGUAGE");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
