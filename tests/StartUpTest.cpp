/*
 * Runs the program with no arguments and no display, and checks for a normal exit with status 1
 * and the exact message.
 */
#include "tests/ProgramRun.h"

#include <gtest/gtest.h>

TEST(StartUpWithoutADisplay, SaysSoInOneLineAndExitsWith1) {
    const ProgramRun run = runProgram({});
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.errors, "plotgraph: cannot open the window: no display could be reached "
                          "(neither DISPLAY nor WAYLAND_DISPLAY is set). Use --render FILE to "
                          "draw the picture without a display.\n");
}
