#include "window/CupsJobAnswer.h"

#include <QPrinterInfo>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <string>

// Each workaround of a library's behaviour was written for one version of the library; these fail
// once the library behaves otherwise, so that an upgrade shows what can go or must change.

// window/CupsJobAnswer reads the print server's answer from the CUPS library that Qt's print
// plugin loads; the printing tests run without a print server.
TEST(CupsJobAnswer, IsReadFromTheCupsLibraryThatQtsPrintPluginLoads) {
    QPrinterInfo::availablePrinterNames();
    ASSERT_TRUE(window::cupsLibraryLoaded())
        << "Qt's print plugin no longer loads libcups.so.2: the server's answer is not read";
    const auto refusal = window::cupsRefusalOfLastRequest();
    ASSERT_TRUE(refusal.has_value()) << "the request to a missing print server reads as taken";
    EXPECT_FALSE(refusal->empty());
}

// window/WaylandTeardownHang ends the process without Qt's teardown under Wayland, which hangs in
// Qt 6.4.2's Wayland plugin at times; a hang is not a test's to wait for, so the version stands
// for it. On another Qt, close the window after keyboard input a few dozen times under sway with
// the workaround taken out: if it never hangs, the workaround can go.
TEST(WaylandTeardownHang, IsWorkedAroundForTheQtItWasSeenIn) {
    EXPECT_EQ(std::string(qVersion()), "6.4.2");
}
