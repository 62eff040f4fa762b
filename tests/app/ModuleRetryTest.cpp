#include "tests/support/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

namespace {

// A feature in a module of its own, damaged in the installed layout before its first use.
struct DamagedModule {
    const char* feature;
    const char* builtModule;
    // Damages the module in its place; copy is the module as built.
    std::function<bool(const QString& place, const QString& built)> damage;
    // The end of the first use's problem line: the reason.
    const char* reason;
};

void PrintTo(const DamagedModule& damaged, std::ostream* out) {
    *out << damaged.feature;
}

bool cutInHalf(const QString& place, const QString& built) {
    QFile copy(place);
    return QFile::copy(built, place) && copy.resize(QFileInfo(built).size() / 2);
}

class ModuleDamagedInTheInstalledLayout : public testing::TestWithParam<DamagedModule> {};

// The program's own way to a module, in a copy of the layout the package installs: the first use
// fails with one line naming the module and the reason, and the use after the module was put back
// in place loads it, in the same process.
TEST_P(ModuleDamagedInTheInstalledLayout, FailsInOneLineAndIsTriedAgainOnTheNextUse) {
    const DamagedModule& damaged = GetParam();
    const QTemporaryDir layout;
    ASSERT_TRUE(layout.isValid());
    const QString programs = QFileInfo(layout.path()).canonicalFilePath() + "/bin";
    const QString libraries = QDir::cleanPath(programs + "/" PLOTGRAPH_MODULE_DIR_FROM_BINDIR);
    ASSERT_TRUE(QDir().mkpath(programs));
    ASSERT_TRUE(QDir().mkpath(libraries));
    const QString driver = programs + "/module_retry_driver";
    ASSERT_TRUE(QFile::copy(PLOTGRAPH_MODULE_RETRY_DRIVER, driver));
    ASSERT_TRUE(QFile::link(PLOTGRAPH_CORE_LIBRARY,
                            libraries + "/" + QFileInfo(PLOTGRAPH_CORE_LIBRARY).fileName()));
    const QString module = libraries + "/" + QFileInfo(damaged.builtModule).fileName();
    ASSERT_TRUE(damaged.damage(module, damaged.builtModule));

    const QString noServer = layout.filePath("no-sound-server");
    const ProgramRun run =
        runProcess(driver, {damaged.feature, module, damaged.builtModule},
                   Launch{layout.path(), 0, [&](QProcessEnvironment& environment) {
                              // A server that is not there, so that no sound server is started.
                              environment.insert("PULSE_SERVER", "unix:" + noServer);
                          }});
    ASSERT_FALSE(run.crashed) << run.errors.toStdString();
    EXPECT_EQ(run.exitStatus, 0) << run.errors.toStdString();
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << run.out.toStdString() << run.errors.toStdString();
    const QString problem = "the module " + module + " cannot be loaded: ";
    EXPECT_TRUE(lines[0].startsWith("problem ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(problem + damaged.reason)) << lines[0].toStdString();
    EXPECT_EQ(lines[1], "ok");
}

INSTANTIATE_TEST_SUITE_P(
    EachModule, ModuleDamagedInTheInstalledLayout,
    testing::Values(DamagedModule{"wave", PLOTGRAPH_WAVE_MODULE_FILE, cutInHalf,
                                  "it is cut short: its ELF headers need "},
                    DamagedModule{"sound", PLOTGRAPH_SOUND_MODULE_FILE,
                                  [](const QString& place, const QString&) {
                                      return mkfifo(QFile::encodeName(place).constData(), 0600) ==
                                             0;
                                  },
                                  "it is a FIFO, not a regular file"},
                    DamagedModule{"printing", PLOTGRAPH_PRINTING_MODULE_FILE,
                                  [](const QString&, const QString&) { return true; },
                                  "No such file or directory"},
                    DamagedModule{"glyphs", PLOTGRAPH_GLYPH_MODULE_FILE, cutInHalf,
                                  "it is cut short: its ELF headers need "},
                    DamagedModule{"png", PLOTGRAPH_PNG_MODULE_FILE,
                                  [](const QString&, const QString&) { return true; },
                                  "No such file or directory"}),
    [](const testing::TestParamInfo<DamagedModule>& info) { return info.param.feature; });

} // namespace
