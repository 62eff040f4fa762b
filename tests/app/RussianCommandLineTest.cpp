#include "tests/support/GoogleTestQtPrinters.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/RussianLocale.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

enum class Stream { Output, Errors };

// One run of the program in a locale the environment's variables choose.
struct LocalisedRun {
    const char* name;
    // NAME=VALUE, over the English LANG=C.UTF-8 of every test run.
    QStringList locale;
    // %1 stands for the test's folder.
    QStringList arguments;
    int exitStatus;
    Stream stream;
    // The first line written there; %1 stands for the test's folder, %2 for the system's reason
    // for a missing file, as the C library gives it in Russian.
    QString firstLine;
};

void PrintTo(const LocalisedRun& run, std::ostream* out) {
    *out << run.name;
}

Launch launchIn(const QStringList& locale, const QString& folder = {}) {
    return Launch{folder, 0, [locale](QProcessEnvironment& environment) {
                      for (const QString& setting : locale) {
                          environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
                      }
                  }};
}

class ProgramInALocale : public ::testing::TestWithParam<LocalisedRun> {
  protected:
    void SetUp() override {
        if (!russianLocaleInstalled()) {
            GTEST_SKIP() << NoRussianLocale;
        }
    }
};

} // namespace

TEST_P(ProgramInALocale, SpeaksItsLanguageWithTheSameStatus) {
    const LocalisedRun& expected = GetParam();
    const QTemporaryDir folder;
    QStringList arguments;
    for (const QString& argument : expected.arguments) {
        arguments << QString(argument).replace("%1", folder.path());
    }
    const ProgramRun run =
        runProcess(PLOTGRAPH_EXECUTABLE, arguments, launchIn(expected.locale, folder.path()));
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitStatus, expected.exitStatus);
    const QString& written = expected.stream == Stream::Output ? run.out : run.errors;
    const QString firstLine =
        QString(expected.firstLine)
            .replace("%1", folder.path())
            .replace("%2", QString::fromStdString(russianSystemReason(ENOENT)));
    EXPECT_EQ(written.section('\n', 0, 0).toStdString(), firstLine.toStdString());
    // A command line that cannot be followed is followed by the usage in the same language.
    if (expected.exitStatus == 2) {
        const bool russian = firstLine.contains(QString::fromUtf8("параметр"));
        EXPECT_TRUE(run.errors.section('\n', 1).startsWith(
            russian ? QString::fromUtf8("\nИспользование: plotgraph [параметры]\n")
                    : QString("\nUsage: plotgraph [options]\n")))
            << run.errors.toStdString();
    }
}

namespace {

const QString noDisplayInRussian = QString::fromUtf8(
    "plotgraph: не удаётся открыть окно: нет доступного дисплея (не задана ни переменная "
    "DISPLAY, ни WAYLAND_DISPLAY). Чтобы нарисовать изображение без дисплея, используйте "
    "--render ФАЙЛ.");
const QString noDisplayInEnglish =
    "plotgraph: cannot open the window: no display could be reached (neither DISPLAY nor "
    "WAYLAND_DISPLAY is set). Use --render FILE to draw the picture without a display.";

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Table, ProgramInALocale,
    ::testing::Values(
        LocalisedRun{"HelpWithLang",
                     {"LANG=ru_RU.UTF-8"},
                     {"--help"},
                     0,
                     Stream::Output,
                     QString::fromUtf8("Использование: plotgraph [параметры]")},
        LocalisedRun{"UnknownOptionWithLcAll",
                     {"LC_ALL=ru_RU.UTF-8"},
                     {"--bogus"},
                     2,
                     Stream::Errors,
                     QString::fromUtf8("plotgraph: Неизвестный параметр '--bogus'.")},
        LocalisedRun{"MissingFolderWithLang",
                     {"LANG=ru_RU.UTF-8"},
                     {"--render", "%1/missing/plot.png"},
                     1,
                     Stream::Errors,
                     QString::fromUtf8("plotgraph: ошибка 75: Не удаётся записать "
                                       "'%1/missing/plot.png': %2")},
        // The window's texts come from the program's catalogue too, read in its module.
        LocalisedRun{
            "NoDisplayWithLang", {"LANG=ru_RU.UTF-8"}, {}, 1, Stream::Errors, noDisplayInRussian},
        LocalisedRun{"NoDisplayWithLcMessages",
                     {"LC_MESSAGES=ru_RU.UTF-8"},
                     {},
                     1,
                     Stream::Errors,
                     noDisplayInRussian},
        LocalisedRun{"EnglishWhereLcAllOverridesLang",
                     {"LANG=ru_RU.UTF-8", "LC_ALL=C.UTF-8"},
                     {"--bogus"},
                     2,
                     Stream::Errors,
                     "plotgraph: Unknown option '--bogus'."},
        LocalisedRun{"EnglishWindowWhereLcAllOverridesLang",
                     {"LANG=ru_RU.UTF-8", "LC_ALL=C.UTF-8"},
                     {},
                     1,
                     Stream::Errors,
                     noDisplayInEnglish},
        // A language with no translation is English, in the program and in its window.
        LocalisedRun{
            "EnglishInGerman", {"LANG=de_DE.UTF-8"}, {}, 1, Stream::Errors, noDisplayInEnglish}),
    [](const auto& info) { return std::string(info.param.name); });

// Russian writes a decimal comma: the numbers of the call listing and of the SVG, which stay
// those of every other locale, are made without the locale.
TEST(ProgramInRussian, ListsTheCallsAndDrawsTheSvgAsInEnglish) {
    if (!russianLocaleInstalled()) {
        GTEST_SKIP() << NoRussianLocale;
    }
    const QTemporaryDir folder;
    QByteArray svg[2];
    ProgramRun calls[2];
    const QStringList locales[2] = {{"LANG=C.UTF-8"}, {"LANG=ru_RU.UTF-8"}};
    for (int run = 0; run < 2; ++run) {
        const QString file = folder.filePath(QString("plot%1.svg").arg(run));
        calls[run] = runProcess(PLOTGRAPH_EXECUTABLE, {"--calls"}, launchIn(locales[run]));
        const ProgramRun render =
            runProcess(PLOTGRAPH_EXECUTABLE, {"--render", file}, launchIn(locales[run]));
        ASSERT_EQ(render.exitStatus, 0) << render.errors.toStdString();
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        svg[run] = written.readAll();
    }
    EXPECT_EQ(calls[0].exitStatus, 0);
    EXPECT_TRUE(calls[0].out.contains("PSet -8.99 0.8784565 255\n"));
    EXPECT_EQ(calls[1].out, calls[0].out);
    EXPECT_EQ(calls[1].errors, "");
    EXPECT_EQ(svg[1], svg[0]);
}
