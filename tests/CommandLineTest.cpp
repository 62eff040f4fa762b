/*
 * Runs the program with command lines it must reject or answer, and checks its exit status, what
 * it prints and, for the rejected ones, what is left on disk. Each rejected command line is a row
 * of one table; the fixture gives it a fresh folder holding entries that stand in the way, and the
 * test compares a snapshot of them from before the run with one from after it. The remaining tests
 * cover options that succeed by printing to standard output.
 */
#include "tests/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

struct BadCommandLine {
    const char* name;
    // Bytes rather than text, so that a row can hold an argument that is not valid UTF-8. Here too
    // %1 stands for the test's folder.
    QByteArrayList arguments;
    // 2 where the command line itself is wrong, and the usage is then expected on standard error;
    // 1 where the picture could not be written.
    int exitStatus;
    // The first line on standard error; %1 stands for the test's folder.
    QString message;
    // The largest file the program may write, in bytes; no limit when 0.
    rlim_t fileSizeLimit = 0;
};

// The case's name in test listings, in place of its bytes.
void PrintTo(const BadCommandLine& bad, std::ostream* out) {
    *out << bad.name;
}

// Text without a line break comes back whole.
QString firstLine(const QString& text) {
    return text.section('\n', 0, 0);
}

// What a file name too long to quote whole looks like in a message.
QString abridgedInMessage(const QString& start, qsizetype leftOut, const QString& end) {
    // For the long file name, 100000 letters and ".png" make 100004 characters; the first 100 and
    // the last 100 stay, so the message tells of 99804 left out.
    return start + QString("...[%1 characters left out]...").arg(leftOut) + end;
}

// Each entry of the folder as it stands on disk: its kind, its inode and what it holds, so that
// any entry replaced, renamed over, written to or added shows.
QMap<QString, QString> snapshot(const QString& folder) {
    QMap<QString, QString> entries;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString path = dir.filePath(name);
        struct stat status {};
        // lstat describes a link itself, where stat would follow link.png and report the folder it
        // leads to. It fails if the entry went away after the folder was listed.
        if (lstat(QFile::encodeName(path).constData(), &status) != 0) {
            entries[name] = "vanished";
            continue;
        }
        QString held;
        if (S_ISLNK(status.st_mode)) {
            held = "link to " + QFile::symLinkTarget(path);
        } else if (S_ISDIR(status.st_mode)) {
            held = "folder of " + QDir(path)
                                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                 QDir::NoDotAndDotDot)
                                      .join(',');
        } else if (S_ISFIFO(status.st_mode)) {
            // Told by its kind alone: opening a pipe for reading would wait until something opened
            // it for writing.
            held = "pipe";
        } else if (QFile file(path); file.open(QIODevice::ReadOnly)) {
            // Hex shows every byte in a failure's output and holds no percent sign that the second
            // arg() below could take for its place marker.
            held = "file of " + QString::fromLatin1(file.readAll().toHex());
        }
        // The inode gives away a file replaced by another with the same bytes, which its contents
        // alone would not.
        entries[name] = QString("%1, inode %2").arg(held).arg(status.st_ino);
    }
    return entries;
}

// A folder with a file, a folder, a link to the folder and a named pipe in the way of --render.
class RejectedCommandLine : public ::testing::TestWithParam<BadCommandLine> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(folder.path()).mkdir("folder.png"));
        // The target is relative, so it is resolved from the link's own folder and leads to the
        // folder made above.
        ASSERT_TRUE(QFile::link("folder.png", path("link.png")));
        ASSERT_EQ(mkfifo(QFile::encodeName(path("pipe.png")).constData(), 0644), 0);
        QFile existing(path("existing.png"));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("an older picture");
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
};

} // namespace

TEST_P(RejectedCommandLine, SaysWhatIsWrongAndWritesNothing) {
    const auto& bad = GetParam();
    // In order of name, as entryList sorts by default. The System filter is needed for the pipe to
    // be listed at all.
    const QStringList entries{"existing.png", "folder.png", "link.png", "pipe.png"};
    ASSERT_EQ(QDir(folder.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              entries);
    const auto before = snapshot(folder.path());
    QByteArrayList arguments;
    for (const QByteArray& argument : bad.arguments) {
        // replace() changes the array in place, so it works on a copy and leaves the shared table
        // row as it was. The folder's name goes in as file system bytes, like the rest of the
        // argument.
        arguments << QByteArray(argument).replace("%1", QFile::encodeName(folder.path()));
    }
    const ProgramRun run = runProgramWithBytes(arguments, Launch{folder.path(), bad.fileSizeLimit});
    EXPECT_FALSE(run.timedOut);
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitStatus, bad.exitStatus);
    // Only the first line is compared, as the usage may follow it. A message without %1 passes
    // through arg() unchanged.
    EXPECT_EQ(firstLine(run.errors), QString(bad.message).arg(folder.path()));
    EXPECT_EQ(run.errors.contains("Usage: plotgraph"), bad.exitStatus == 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(QDir(folder.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              entries);
    // The names alone would not show a file written over. For existing.png under the 1024-byte
    // limit, this requires its 16 old bytes to be there still, under the same inode, after the new
    // picture failed.
    EXPECT_EQ(snapshot(folder.path()), before);
}

namespace {

// The longest argument Linux passes to a program is 128 KiB; eight of them make a megabyte.
const QByteArray longOption = "--" + QByteArray(131000, 'b');
// Short enough to be passed as one argument, yet far past the 255 bytes Linux file systems
// commonly allow a name, so it is the system that refuses it.
const QByteArray longFileName = QByteArray(100000, 'a') + ".png";

} // namespace

// Eight options of 131000 letters, seven separators of two characters, the 17 characters of
// "Unknown options: " and the full stop make 1048032; with 200 kept, 1047832 are left out. The
// bytes C0 AF are an overlong form of a slash, which UTF-8 forbids. Their string literal ends
// before "folder.png" because the hex escape would otherwise take in the f. The last argument
// names each test after its row, so a name must be unique and made of letters, digits or
// underscores.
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
                       "regular file"},
        BadCommandLine{"LinkToAFolderAsFile",
                       {"--render", "link.png"},
                       1,
                       "plotgraph: error 75: Cannot write 'link.png': it exists and is not a "
                       "regular file"},
        BadCommandLine{"PipeAsFile",
                       {"--render", "pipe.png"},
                       1,
                       "plotgraph: error 75: Cannot write 'pipe.png': it exists and is not a "
                       "regular file"},
        BadCommandLine{"PngPastTheFileSizeLimit",
                       {"--render", "existing.png"},
                       1,
                       "plotgraph: error 75: Cannot write 'existing.png': File too large",
                       1024},
        BadCommandLine{"SvgPastTheFileSizeLimit",
                       {"--render", "new.svg"},
                       1,
                       "plotgraph: error 75: Cannot write 'new.svg': File too large",
                       1024},
        BadCommandLine{"VeryLongFileName",
                       {"--render", longFileName},
                       1,
                       "plotgraph: error 75: Cannot write '" +
                           abridgedInMessage(QString(100, 'a'), 99804, QString(96, 'a') + ".png") +
                           "': File name too long"},
        BadCommandLine{"MegabyteOfUnknownOptions", QByteArrayList(8, longOption), 2,
                       "plotgraph: " + abridgedInMessage("Unknown options: " + QString(83, 'b'),
                                                         1047832, QString(99, 'b') + ".")},
        BadCommandLine{"LongValueOfAnOptionWithout",
                       {"--calls=" + QByteArray(131000, 'c')},
                       2,
                       "plotgraph: Unexpected value after '--calls'."},
        BadCommandLine{"FileNameNotUtf8",
                       {"--render", "\xff.png"},
                       2,
                       "plotgraph: Argument 2 is not valid UTF-8 text."},
        BadCommandLine{"OptionCutInsideACharacter",
                       {"--\xc3"},
                       2,
                       "plotgraph: Argument 1 is not valid UTF-8 text."},
        BadCommandLine{"OverlongSlashInFileName",
                       {"--render", "%1/\xc0\xaf"
                                    "folder.png"},
                       2,
                       "plotgraph: Argument 2 is not valid UTF-8 text."},
        BadCommandLine{
            "CallsTwice", {"--calls", "--calls"}, 2, "plotgraph: Give one option at a time."},
        BadCommandLine{"RenderTwice",
                       {"--render", "a.png", "--render=b.png"},
                       2,
                       "plotgraph: Give one option at a time."},
        BadCommandLine{"VersionAndHelp",
                       {"--version", "-h", "--version"},
                       2,
                       "plotgraph: Give one option at a time."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InformativeOptions, VersionAndHelpGoToStandardOutput) {
    const ProgramRun version = runProgram({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.out, "plotgraph 1.00\n");
    const ProgramRun help = runProgram({"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: plotgraph [options]\n")) << help.out.toStdString();
    // Looks for the options one by one, so that the wording and layout around them may change
    // freely.
    for (const char* option : {"--calls", "--render <FILE>", "--version", "--help"}) {
        EXPECT_TRUE(help.out.contains(option)) << option;
    }
    EXPECT_EQ(help.errors, "");
}

TEST(CallsOption, PrintsTheCallsOfOnePlot) {
    const ProgramRun calls = runProgram({"--calls"});
    EXPECT_EQ(calls.exitStatus, 0);
    const QStringList lines = calls.out.split('\n', Qt::SkipEmptyParts);
    // Skipping empty parts drops the one after the last line break, so the size counts printed
    // lines. The assertion ends the test on a wrong count, before lines[1] could reach past the
    // end of a short list.
    ASSERT_EQ(lines.size(), 1879);
    EXPECT_EQ(lines[1], "PSet -9 0.4416735 255");
}
