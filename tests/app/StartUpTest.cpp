/*
 * Starts the built program as a process of its own and judges it by what a user would see: whether
 * it crashed, its exit status and its output text. Status 1 goes with a window that cannot be
 * opened, 2 with a refused scale setting and 0 with a rendered picture. The environment is the
 * main input, so several tests fill a Launch with a function that edits it before the run. Two
 * tests differ: one reads the program's dynamic section with readelf, and one drives QProcess
 * itself because the program runs on until it is told to stop.
 */
#include "tests/support/GoogleTestQtPrinters.h"
#include "tests/support/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(StartUpWithoutADisplay, SaysSoInOneLineAndExitsWith1) {
    const ProgramRun run = runProgram({});
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.errors, "plotgraph: cannot open the window: no display could be reached "
                          "(neither DISPLAY nor WAYLAND_DISPLAY is set). Use --render FILE to "
                          "draw the picture without a display.\n");
}

// In a folder whose name holds an escape sequence and a line break, which the loader's reason
// names: the message shows them escaped and stays one line. The program finds its core library
// where the package puts it, and the modules beside the core, where the window's is missing.
TEST(StartUpWithoutTheWindowModule, NamesTheMissingModuleInOneLineAndExitsWith1) {
    const QTemporaryDir parent;
    const QString oddName = "red\x1b[31m\nfolder";
    const QString folder = parent.filePath(oddName);
    const QString programs = folder + "/bin";
    ASSERT_TRUE(QDir().mkpath(programs));
    const QString program = programs + "/plotgraph";
    // A copy and not a link, since the program resolves links to find its own folder: through a
    // link it would end up beside the built executable and not in the oddly named folder.
    ASSERT_TRUE(QFile::copy(PLOTGRAPH_EXECUTABLE, program));
    const QString fromPrograms = "/bin/" PLOTGRAPH_MODULE_DIR_FROM_BINDIR;
    const QString libraries = QDir::cleanPath(folder + fromPrograms);
    ASSERT_TRUE(QDir().mkpath(libraries));
    // Only the core library is put here, under its own file name, as the dynamic loader looks it
    // up by name. That lets the program start and get as far as asking for the window module.
    ASSERT_TRUE(QFile::link(PLOTGRAPH_CORE_LIBRARY,
                            libraries + "/" + QFileInfo(PLOTGRAPH_CORE_LIBRARY).fileName()));
    const ProgramRun run = runProcess(program, {}, Launch{folder});
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitStatus, 1);
    // The program finds its folder with every link resolved.
    const QString shownFolder =
        QFileInfo(parent.path()).canonicalFilePath() + "/red\\e[31m\\nfolder";
    EXPECT_EQ(run.errors.toStdString(),
              ("plotgraph: cannot open the window: the module " +
               QDir::cleanPath(shownFolder + fromPrograms) +
               "/plotgraph-window.so cannot be loaded: No such file or directory\n")
                  .toStdString());
}

// A display named that no server answers, for each platform plugin that needs one: the program
// tells it by the display itself, whatever words Qt's plugin found for it.
struct SilentDisplay {
    const char* name;
    const char* platform;
    const char* display;
    const char* waylandDisplay;
};

void PrintTo(const SilentDisplay& silent, std::ostream* out) {
    *out << silent.name;
}

class StartUpWithASilentDisplay : public testing::TestWithParam<SilentDisplay> {};

TEST_P(StartUpWithASilentDisplay, SaysNoDisplayCouldBeReachedAndExitsWith1) {
    const SilentDisplay silent = GetParam();
    // A fresh, empty runtime folder, since a Wayland display given by name is looked up as a
    // socket in XDG_RUNTIME_DIR. With the session's own folder the outcome would depend on the
    // machine. It has to outlive the run, as its destructor removes it.
    const QTemporaryDir runtimeFolder;
    const Launch launch{{}, 0, [&](QProcessEnvironment& environment) {
                            environment.insert("QT_QPA_PLATFORM", silent.platform);
                            environment.insert("DISPLAY", silent.display);
                            environment.insert("WAYLAND_DISPLAY", silent.waylandDisplay);
                            environment.insert("XDG_RUNTIME_DIR", runtimeFolder.path());
                        }};
    const ProgramRun run = runProcess(PLOTGRAPH_EXECUTABLE, {}, launch);
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.errors.toStdString(),
              std::string("plotgraph: cannot open the window: no display could be reached "
                          "(DISPLAY=") +
                  silent.display + ", WAYLAND_DISPLAY=" + silent.waylandDisplay +
                  "). Use --render FILE to draw the picture without a display.\n");
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartUpWithASilentDisplay,
    testing::Values(SilentDisplay{"X11", "xcb", ":4093", ""},
                    SilentDisplay{"Wayland", "wayland", "", "plotgraph-no-such-display"},
                    SilentDisplay{"EitherInTurn", "wayland;xcb", ":4093", "plotgraph-none"},
                    SilentDisplay{"QtsOwnChoice", "", ":4093", "plotgraph-none"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartUpWithAnUnknownPlatform, SaysSoInOneLineAndExitsWith1) {
    const Launch unknownPlatform{{}, 0, [](QProcessEnvironment& environment) {
                                     environment.insert("DISPLAY", ":0");
                                     environment.insert("QT_QPA_PLATFORM", "nonsense");
                                 }};
    const ProgramRun run = runProcess(PLOTGRAPH_EXECUTABLE, {}, unknownPlatform);
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.errors.toStdString(),
              "plotgraph: cannot open the window: Could not find the Qt platform "
              "plugin \"nonsense\" in \"\"\n");
    EXPECT_EQ(run.out, "");
}

TEST(HeadlessProgram, NeedsNoQtLibrary) {
    QProcess readelf;
    // The dynamic section lists the libraries the executable itself asks for, not those that they
    // bring in. A Qt library linked straight into the program shows here; one loaded while it runs
    // does not.
    readelf.start("readelf", {"--dynamic", "--wide", PLOTGRAPH_EXECUTABLE});
    ASSERT_TRUE(readelf.waitForFinished(60000));
    ASSERT_EQ(readelf.exitCode(), 0) << readelf.readAllStandardError().toStdString();
    const QStringList needed =
        QString::fromLocal8Bit(readelf.readAllStandardOutput())
            .split('\n')
            .filter(QRegularExpression(R"(\(NEEDED\)\s+Shared library: \[)"));
    // The C library is always among them; none at all would mean the listing was not read.
    EXPECT_FALSE(needed.filter("libc.so").isEmpty()) << needed.join('\n').toStdString();
    EXPECT_TRUE(needed.filter("libQt").isEmpty()) << needed.join('\n').toStdString();
}

TEST(HeadlessProgram, RendersSilentlyWithoutRuntimeFolderOrFontconfig) {
    const QTemporaryDir folder;
    const Launch bare{folder.path(), 0, [](QProcessEnvironment& environment) {
                          // Qt warns when XDG_RUNTIME_DIR is not set, and Fontconfig when its
                          // configuration file cannot be read. With both provoked, the empty error
                          // output below shows that rendering sets off neither.
                          environment.remove("XDG_RUNTIME_DIR");
                          environment.insert("FONTCONFIG_FILE", "/nonexistent");
                      }};
    for (const QString name : {"plot.png", "plot.svg", "plot.pdf"}) {
        const ProgramRun run = runProcess(PLOTGRAPH_EXECUTABLE, {"--render", name}, bare);
        EXPECT_FALSE(run.crashed) << name.toStdString();
        EXPECT_EQ(run.exitStatus, 0) << name.toStdString();
        EXPECT_EQ(run.errors, "") << name.toStdString();
        EXPECT_EQ(run.out, "") << name.toStdString();
        // QFileInfo gives a size of 0 for a file that does not exist, so this one check covers a
        // missing picture as well as an empty one.
        EXPECT_GT(QFileInfo(folder.filePath(name)).size(), 0) << name.toStdString();
    }
}

// A scale setting the toolkit cannot use, for the whole program or screen by screen; an empty one
// is none, as the toolkit reads it.
struct ScaleFactorCase {
    const char* name;
    const char* variable;
    QString value;
    // The line the program writes; nothing when the factor is taken and the window tried.
    QString refusal;
};

void PrintTo(const ScaleFactorCase& row, std::ostream* out) {
    *out << row.name;
}

class StartUpWithAScaleFactor : public ::testing::TestWithParam<ScaleFactorCase> {};

// The exit status tells the two ways apart: 2 when the value itself is refused, 1 when it was
// taken and the start went on to fail for want of a display. Comparing the whole text makes sure
// that a refused value does not get as far as the display message.
TEST_P(StartUpWithAScaleFactor, RefusesAllButANumberFromAHundredthTo20BeforeTheToolkitStarts) {
    const ScaleFactorCase& row = GetParam();
    const Launch withFactor{{}, 0, [&row](QProcessEnvironment& environment) {
                                environment.insert(row.variable, row.value);
                            }};
    const ProgramRun run = runProcess(PLOTGRAPH_EXECUTABLE, {}, withFactor);
    EXPECT_FALSE(run.crashed);
    if (row.refusal.isEmpty()) {
        // Taken: the window is tried, and only the missing display stops it.
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_TRUE(run.errors.contains("no display could be reached")) << run.errors.toStdString();
        return;
    }
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.errors, "plotgraph: " + row.refusal + "\n");
    EXPECT_EQ(run.out, "");
}

constexpr const char* whole = "QT_SCALE_FACTOR";
constexpr const char* screens = "QT_SCREEN_SCALE_FACTORS";

// The environment gets value, and the message quotes it as shown. They are given separately
// because they differ for control characters: a bare escape before [2J is shown as $'\e[2J', a
// form that a shell reads back.
ScaleFactorCase wholeRefused(const char* name, const QString& value, const QString& shown) {
    return {name, whole, value,
            "QT_SCALE_FACTOR must be a number from 0.01 to 20, not " + shown + "."};
}

// Here shown is only the entry at fault and not the whole list: for 1;0 the message names '0', and
// for HDMI-1=1.5;DP-2=inf it names 'DP-2=inf' with its screen.
ScaleFactorCase screenRefused(const char* name, const QString& value, const QString& shown) {
    return {name, screens, value,
            "QT_SCREEN_SCALE_FACTORS must give each screen a number from 0.01 to 20, not " + shown +
                "."};
}

// The limits themselves are taken and values beyond them are not: 20 passes and 20.001 is refused,
// 0.01 passes and 0.0001 is refused. 1e400 is beyond a double, so it tests overflow in reading the
// number, while 1e9 is finite and merely too large. A comma is no decimal sign: 1,5 is refused for
// the whole program, yet between screens it separates entries, so 1.5,0.5 gives two factors. An
// empty value passes but a single blank does not.
INSTANTIATE_TEST_SUITE_P(
    Table, StartUpWithAScaleFactor,
    ::testing::Values(
        wholeRefused("Negative", "-1", "'-1'"), wholeRefused("Zero", "0", "'0'"),
        wholeRefused("NegativeZero", "-0", "'-0'"), wholeRefused("NotANumber", "nan", "'nan'"),
        wholeRefused("Infinite", "inf", "'inf'"),
        wholeRefused("TooLargeToBeFinite", "1e400", "'1e400'"),
        wholeRefused("TooLargeToDraw", "1e9", "'1e9'"),
        wholeRefused("JustAbove20", "20.001", "'20.001'"),
        wholeRefused("TooSmallToDraw", "0.0001", "'0.0001'"), wholeRefused("Word", "abc", "'abc'"),
        wholeRefused("NumberAndMore", "2x", "'2x'"), wholeRefused("DecimalComma", "1,5", "'1,5'"),
        wholeRefused("Blank", " ", "' '"), wholeRefused("EscapeSequence", "\x1b[2J", "$'\\e[2J'"),
        ScaleFactorCase{"Empty", whole, "", ""}, ScaleFactorCase{"Two", whole, "2", ""},
        ScaleFactorCase{"HalfWithBlanksAndPlus", whole, " +0.5 ", ""},
        ScaleFactorCase{"AHundredth", whole, "0.01", ""},
        ScaleFactorCase{"Twenty", whole, "20", ""},
        screenRefused("ScreensInfinite", "inf", "'inf'"),
        screenRefused("ScreensTooLarge", "1e9", "'1e9'"),
        screenRefused("ScreensFarTooLarge", "1e300", "'1e300'"),
        screenRefused("ScreensTooSmall", "1e-9", "'1e-9'"),
        screenRefused("ScreensAlsoTooSmall", "0.0001", "'0.0001'"),
        screenRefused("ScreensSecondOfAList", "1;0", "'0'"),
        screenRefused("ScreensSecondOfACommaList", "1,-2", "'-2'"),
        screenRefused("ScreensNamed", "HDMI-1=1.5;DP-2=inf", "'DP-2=inf'"),
        screenRefused("ScreensNameWithoutFactor", "HDMI-1=", "'HDMI-1='"),
        screenRefused("ScreensWord", "big", "'big'"),
        screenRefused("ScreensEscapeSequence", "\x1b[2J=0", "$'\\e[2J=0'"),
        ScaleFactorCase{"ScreensEmpty", screens, "", ""},
        ScaleFactorCase{"ScreensList", screens, "1;2", ""},
        ScaleFactorCase{"ScreensCommaList", screens, "1.5,0.5", ""},
        ScaleFactorCase{"ScreensNamedWithATrailingSeparator", screens, "HDMI-1=2;VGA-1=1;", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Qt names what it was given as it is; the program writes Qt's lines with their control and
// invisible characters escaped, like its own.
TEST(StartUpWithAnOddStyle, WritesQtsWarningEscaped) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QT_STYLE_OVERRIDE", QString::fromUtf8("\x1b[2J\xE2\x80\xAE"));
    // LC_ALL would outrank LANG, and LANGUAGE could choose translated messages, so both are taken
    // out of its way.
    environment.insert("LANG", "C.UTF-8");
    environment.remove("LC_ALL");
    environment.remove("LANGUAGE");
    process.setProcessEnvironment(environment);
    process.start(PLOTGRAPH_EXECUTABLE, QStringList{});
    ASSERT_TRUE(process.waitForStarted());
    QByteArray errors;
    // Waits at most 100 times 100 ms, about 10 s, and stops at the first whole line. A single wait
    // would not do, as the output can arrive in pieces and a wait can end with nothing to read.
    for (int wait = 0; wait < 100 && !errors.contains('\n'); ++wait) {
        process.waitForReadyRead(100);
        errors += process.readAllStandardError();
    }
    process.terminate();
    process.waitForFinished();
    errors += process.readAllStandardError();
    EXPECT_TRUE(errors.contains("\\e[2J\\xe2\\x80\\xae")) << errors.toStdString();
    EXPECT_FALSE(errors.contains('\x1b'));
    EXPECT_FALSE(errors.contains("\xE2\x80\xAE"));
}
