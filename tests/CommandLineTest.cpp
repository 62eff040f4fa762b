#include "tests/ProgramRun.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct BadCommandLine {
    const char* name;
    QStringList arguments;
    int exitStatus;
    // The first line on standard error; %1 stands for the test's folder.
    QString message;
};

QString firstLine(const QString& text) {
    return text.section('\n', 0, 0);
}

class RejectedCommandLine : public ::testing::TestWithParam<BadCommandLine> {};

} // namespace

TEST_P(RejectedCommandLine, SaysWhatIsWrongAndWritesNothing) {
    const auto& bad = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.png"));
    QStringList arguments;
    for (const QString& argument : bad.arguments) {
        arguments << QString(argument).replace("%1", folder.path());
    }
    const ProgramRun run = runProgram(arguments, folder.path());
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitStatus, bad.exitStatus);
    EXPECT_EQ(firstLine(run.errors), QString(bad.message).arg(folder.path()));
    EXPECT_EQ(run.errors.contains("Usage: plotgraph"), bad.exitStatus == 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"folder.png"});
}

INSTANTIATE_TEST_SUITE_P(
    Table, RejectedCommandLine,
    ::testing::Values(
        BadCommandLine{"UnknownOption", {"--bogus"}, 2, "plotgraph: Unknown option 'bogus'."},
        BadCommandLine{
            "StrayArgument", {"plot.png"}, 2, "plotgraph: Unexpected argument 'plot.png'."},
        BadCommandLine{
            "MissingFile", {"--render"}, 2, "plotgraph: Missing value after '--render'."},
        BadCommandLine{
            "EmptyFile", {"--render", ""}, 2, "plotgraph: The file name of --render is empty."},
        BadCommandLine{"ExtraArgument",
                       {"--render", "a.png", "b.png"},
                       2,
                       "plotgraph: Unexpected argument 'b.png'."},
        BadCommandLine{"TwoModes",
                       {"--calls", "--render", "a.png"},
                       2,
                       "plotgraph: Give one option at a time."},
        BadCommandLine{"UnsupportedEnding",
                       {"--render", "plot.jpg"},
                       2,
                       "plotgraph: Cannot render to 'plot.jpg': the file name must end in .png or "
                       ".svg."},
        BadCommandLine{"MissingFolder",
                       {"--render", "%1/missing/plot.png"},
                       1,
                       "plotgraph: error 75: Cannot write '%1/missing/plot.png': No such file or "
                       "directory"},
        BadCommandLine{"FolderAsFile",
                       {"--render", "%1/folder.png"},
                       1,
                       "plotgraph: error 75: Cannot write '%1/folder.png': it exists and is not a "
                       "regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InformativeOptions, VersionAndHelpGoToStandardOutput) {
    const ProgramRun version = runProgram({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.out, "plotgraph 1.00\n");
    const ProgramRun help = runProgram({"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: plotgraph [options]\n")) << help.out.toStdString();
    for (const char* option : {"--calls", "--render <FILE>", "--version", "--help"}) {
        EXPECT_TRUE(help.out.contains(option)) << option;
    }
    EXPECT_EQ(help.errors, "");
}

TEST(CallsOption, PrintsTheCallsOfOnePlot) {
    const ProgramRun calls = runProgram({"--calls"});
    EXPECT_EQ(calls.exitStatus, 0);
    const QStringList lines = calls.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1879);
    EXPECT_EQ(lines[1], "PSet -9 0.4416735 255");
}
