/*
 * Starts the built program as a separate process and judges it from outside: exit status, standard
 * output, standard error and what is left on disk. The largest group gives it command lines inside
 * a prepared folder and compares snapshots of that folder from before and after the run. Another
 * group runs it from bash with a standard output that cannot be written. Single tests cover the
 * help and version texts, the call listing and a working folder that has been removed.
 */
#include "tests/support/GoogleTestQtPrinters.h"
#include "tests/support/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Folder { Writable, ReadOnly };

// One row, filled in by position. A row may stop after the message and take the defaults for the
// rest, but one that needs a later member has to give those before it, hence the plain 0 for the
// size limit in the read-only rows.
struct BadCommandLine {
    const char* name;
    // Bytes and not QString, so that names that are no valid UTF-8 reach the program unchanged.
    QByteArrayList arguments;
    // 2 when the command line cannot be followed, 1 when it can but the picture cannot be written,
    // 0 when it is written. The test also decides by this number whether the usage text must
    // follow.
    int exitStatus;
    // The problem's line on standard error, none when the command line is followed; %1 stands
    // for the test's folder.
    QString message;
    // The largest file the program may write, in bytes; no limit when 0.
    rlim_t fileSizeLimit = 0;
    Folder folder = Folder::Writable;
    // The picture a command line that is followed writes, a new entry of the folder.
    QString written = {};
};

// The case's name in test listings, in place of its bytes.
void PrintTo(const BadCommandLine& bad, std::ostream* out) {
    *out << bad.name;
}

QString firstLine(const QString& text) {
    // Gives the whole text if it has no line break, and an empty string for an empty text.
    return text.section('\n', 0, 0);
}

// Whether the text holds a character a terminal acts on, a line break aside: C0, DEL or C1.
bool holdsControlCharacter(const QString& text) {
    // Works on decoded characters, not bytes: the byte 9B may be part of an ordinary UTF-8
    // character, while U+009B, sent as C2 9B, is a control character.
    return std::any_of(text.begin(), text.end(), [](QChar character) {
        return character != '\n' && character.category() == QChar::Other_Control;
    });
}

// What a file name too long to quote whole looks like in a message.
QString abridgedInMessage(const QString& start, qsizetype leftOut, const QString& end) {
    // Filling in the count here also uses up the %1 of this pattern; left in, it would be replaced
    // by the folder's path when the test expands the message. For longFileName the count is 100004
    // characters less the 100 kept at each end, 99804.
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
        // lstat describes a link itself and does not follow it, so a link replaced by a file or a
        // folder changes both the kind and the inode recorded.
        if (lstat(QFile::encodeName(path).constData(), &status) != 0) {
            // Recorded instead of left out, so that an entry that goes away while the folder is
            // read still makes the snapshots differ.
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
            // Known by its mode and left unopened: opening a pipe for reading would wait until
            // someone opens it for writing, and the test would hang.
            held = "pipe";
        } else if (QFile file(path); file.open(QIODevice::ReadOnly)) {
            // In hexadecimal, so that zero bytes and bytes that are no text can be compared and
            // printed.
            held = "file of " + QString::fromLatin1(file.readAll().toHex());
        }
        // The inode shows what the contents cannot: a new file with the same bytes, renamed over
        // the old one, has another number. A file that cannot be opened has an empty description
        // but still its inode.
        entries[name] = QString("%1, inode %2").arg(held).arg(status.st_ino);
    }
    return entries;
}

// A folder with a file, a folder, a link to the folder and a named pipe in the way of --render.
class RejectedCommandLine : public ::testing::TestWithParam<BadCommandLine> {
  protected:
    // A failed ASSERT leaves SetUp at once, and GoogleTest then skips the test's body, so no case
    // runs in a half-made folder.
    void SetUp() override {
        ASSERT_TRUE(QDir(folder.path()).mkdir("folder.png"));
        // The target is relative, so it is looked up from the link's own folder and the link works
        // wherever the temporary folder lies.
        ASSERT_TRUE(QFile::link("folder.png", path("link.png")));
        ASSERT_EQ(mkfifo(QFile::encodeName(path("pipe.png")).constData(), 0644), 0);
        QFile existing(path("existing.png"));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        // The text is flushed and the file closed when existing goes out of scope, which is before
        // the first snapshot and before the program runs.
        existing.write("an older picture");
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    // Removed with its contents when the test ends, which takes write permission on it.
    QTemporaryDir folder;
};

} // namespace

TEST_P(RejectedCommandLine, SaysWhatIsWrongAndWritesNothing) {
    const auto& bad = GetParam();
    // Mode bits do not hold back the superuser, so the program would write its picture and the
    // expected error would not come.
    if (bad.folder == Folder::ReadOnly && geteuid() == 0) {
        GTEST_SKIP() << "the superuser may write in a read-only folder";
    }
    // In the order in which QDir lists them by name, as the lists are compared item by item.
    QStringList entries{"existing.png", "folder.png", "link.png", "pipe.png"};
    ASSERT_EQ(QDir(folder.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              entries);
    const auto before = snapshot(folder.path());
    QByteArrayList arguments;
    for (const QByteArray& argument : bad.arguments) {
        // QByteArray::replace changes its object in place, so it works on a copy of the row's
        // constant argument. The folder goes in as the file system's bytes.
        arguments << QByteArray(argument).replace("%1", QFile::encodeName(folder.path()));
    }
    const QByteArray folderName = QFile::encodeName(folder.path());
    if (bad.folder == Folder::ReadOnly) {
        // Reading and searching stay allowed, so the program can still run in the folder and look
        // up its entries; creating or renaming one there fails. This comes after the snapshot, and
        // the mode is no part of what a snapshot holds.
        ASSERT_EQ(chmod(folderName.constData(), 0555), 0);
    }
    const ProgramRun run = runProgramWithBytes(arguments, Launch{folder.path(), bad.fileSizeLimit});
    // Given back straight after the run and ahead of the checks, since a failed ASSERT further
    // down would end the test and leave a folder that cannot be emptied. It is done for writable
    // folders too, where it changes nothing that matters here.
    ASSERT_EQ(chmod(folderName.constData(), 0700), 0);
    EXPECT_FALSE(run.timedOut);
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitStatus, bad.exitStatus);
    const QString message = QString(bad.message).replace("%1", folder.path());
    EXPECT_EQ(firstLine(run.errors).toStdString(), message.toStdString());
    // The problem takes exactly one line, followed by the usage after an empty line when the
    // command line cannot be followed.
    const QString afterTheProblem = run.errors.section('\n', 1);
    // section from index 1 gives what follows the first line break: "problem\n" leaves nothing,
    // while "problem\n\nUsage: ..." leaves "\nUsage: ...". The comparison works both ways, so
    // usage after a mere write error fails the test too.
    EXPECT_EQ(afterTheProblem.startsWith("\nUsage: plotgraph"), bad.exitStatus == 2);
    if (bad.exitStatus != 2) {
        EXPECT_EQ(afterTheProblem.toStdString(), "");
    }
    // Needed for the rows without a message: a lone line break would pass the checks above, as its
    // first line and its rest are both empty.
    EXPECT_EQ(run.errors.isEmpty(), message.isEmpty());
    EXPECT_FALSE(holdsControlCharacter(run.errors)) << run.errors.toStdString();
    EXPECT_EQ(run.out, "");
    auto after = snapshot(folder.path());
    if (!bad.written.isEmpty()) {
        entries.append(bad.written);
        // The new name is added at the end and has to be brought into the order of the folder's
        // listing.
        entries.sort();
        QFile picture(path(bad.written));
        ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
        const QByteArray bytes = picture.readAll();
        // The PNG signature at the start and the closing IEND chunk with its checksum at the end
        // show that the picture was written to its end and not cut short.
        EXPECT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n") &&
                    bytes.endsWith("IEND\xae\x42\x60\x82"));
        // Taken out once checked, so that what remains must equal the earlier snapshot entry for
        // entry.
        after.remove(bad.written);
    }
    EXPECT_EQ(QDir(folder.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              entries);
    EXPECT_EQ(after, before);
}

namespace {

// The longest argument Linux passes to a program is 128 KiB; eight of them make a megabyte.
const QByteArray longOption = "--" + QByteArray(131000, 'b');
// 100004 bytes: short enough to pass as one argument, but far above the 255 bytes that Linux
// allows for a name in a folder.
const QByteArray longFileName = QByteArray(100000, 'a') + ".png";

} // namespace

// The count for the megabyte of options: eight of 131002 characters, seven separators of 2, the 17
// of "Unknown options: " and a full stop make 1048048, and without the 100 kept at each end
// 1047848. Names with control or invalid bytes are expected in the $'...' form of bash, with the
// escapes doubled here because this is C++ source; a list of several options has escapes but no
// quotes. The C1 row splits its literal so that the digits of 31m do not join the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Table, RejectedCommandLine,
    ::testing::Values(
        BadCommandLine{"UnknownOption", {"--bogus"}, 2, "plotgraph: Unknown option '--bogus'."},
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
                       "plotgraph: Cannot render to 'plot.jpg': the file name must end in .png, "
                       ".svg, .pdf, .wav or .csv."},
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
                       "plotgraph: " + abridgedInMessage("Unknown options: --" + QString(81, 'b'),
                                                         1047848, QString(99, 'b') + ".")},
        BadCommandLine{"LongValueOfAnOptionWithout",
                       {"--calls=" + QByteArray(131000, 'c')},
                       2,
                       "plotgraph: Unexpected value after '--calls'."},
        BadCommandLine{"FileNameNotUtf8OfAnotherFormat",
                       {"--render", "\xff.jpg"},
                       2,
                       "plotgraph: Cannot render to $'\\xff.jpg': the file name must end in .png, "
                       ".svg, .pdf, .wav or .csv."},
        BadCommandLine{
            "OptionCutInsideACharacter", {"--\xc3"}, 2, "plotgraph: Unknown option $'--\\xc3'."},
        // An overlong slash is no slash to the file system: it names no folder.png/.
        BadCommandLine{"OverlongSlashInAFolderName",
                       {"--render", "%1/folder.png\xc0\xaf/plot.png"},
                       1,
                       "plotgraph: error 75: Cannot write $'%1/folder.png\\xc0\\xaf/plot.png': "
                       "No such file or directory"},
        BadCommandLine{
            "CallsTwice", {"--calls", "--calls"}, 2, "plotgraph: Give one option at a time."},
        BadCommandLine{"RenderTwice",
                       {"--render", "a.png", "--render=b.png"},
                       2,
                       "plotgraph: Give one option at a time."},
        BadCommandLine{"VersionAndHelp",
                       {"--version", "-h", "--version"},
                       2,
                       "plotgraph: Give one option at a time."},
        BadCommandLine{
            "ControlBytesInTheFileName",
            {"--render", "\x1b[31mred\nline.jpg"},
            2,
            "plotgraph: Cannot render to $'\\e[31mred\\nline.jpg': the file name must end "
            "in .png, .svg, .pdf, .wav or .csv."},
        BadCommandLine{"ControlBytesInAFolderName",
                       {"--render", "%1/\x1b]0;title\x07/plot.png"},
                       1,
                       "plotgraph: error 75: Cannot write $'%1/\\e]0;title\\a/plot.png': No such "
                       "file or directory"},
        BadCommandLine{"ControlBytesInAnUnknownOption",
                       {"--\x1b[2Jbo\ngus"},
                       2,
                       "plotgraph: Unknown option $'--\\e[2Jbo\\ngus'."},
        BadCommandLine{"ControlBytesInUnknownOptions",
                       {"--a\x1b[2J", "--b\nc"},
                       2,
                       "plotgraph: Unknown options: --a\\e[2J, --b\\nc."},
        BadCommandLine{"C1ControlInAnUnknownOption",
                       {"--\xc2\x9b"
                        "31m"},
                       2,
                       "plotgraph: Unknown option $'--\\xc2\\x9b31m'."},
        BadCommandLine{"ReadOnlyFolder",
                       {"--render", "l.png"},
                       1,
                       "plotgraph: error 75: Cannot write 'l.png': the folder '.' is not writable",
                       0,
                       Folder::ReadOnly},
        BadCommandLine{
            "ReadOnlyFolderOfAnOlderPicture",
            {"--render", "%1/existing.png"},
            1,
            "plotgraph: error 75: Cannot write '%1/existing.png': the folder '%1' is not "
            "writable",
            0,
            Folder::ReadOnly},
        // Not a control character: a name may begin with a byte order mark like with any letter.
        BadCommandLine{"FileNameBeginningWithAByteOrderMark",
                       {"--render", "\xef\xbb\xbfplot.png"},
                       0,
                       "",
                       0,
                       Folder::Writable,
                       QChar(0xFEFF) + QString("plot.png")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InformativeOptions, VersionAndHelpGoToStandardOutput) {
    const ProgramRun version = runProgram({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.out, "plotgraph 1.00\n");
    const ProgramRun help = runProgram({"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: plotgraph [options]\n")) << help.out.toStdString();
    // Looks for the options by name and leaves the wording of their descriptions free to change.
    for (const char* option : {"--calls", "--render <FILE>", "--version", "--help"}) {
        EXPECT_TRUE(help.out.contains(option)) << option;
    }
    EXPECT_EQ(help.errors, "");
}

TEST(CallsOption, PrintsTheCallsOfOnePlot) {
    const ProgramRun calls = runProgram({"--calls"});
    EXPECT_EQ(calls.exitStatus, 0);
    // The listing ends with a line break, which would otherwise add an empty last part and make
    // the count 1880.
    const QStringList lines = calls.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1879);
    EXPECT_EQ(lines[1], "PSet -9 0.4416735 255");
}

namespace {

enum class Output { OfTheTest, PipeNobodyReads };

// One row: how bash starts the program, where its standard output leads and how the run must end.
struct UnwritableOutput {
    const char* name;
    // Run by bash with the program as $0.
    QString script;
    // OfTheTest leaves the output in Launch at its default, so what goes wrong comes from the
    // script's own redirection; PipeNobodyReads hands over the broken pipe.
    Output output;
    // As bash gives it: 128 and the signal's number for a program the signal ended.
    int exitStatus;
    QString errors;
};

void PrintTo(const UnwritableOutput& output, std::ostream* out) {
    *out << output.name;
}

class StandardOutputUnwritable : public ::testing::TestWithParam<UnwritableOutput> {};

// A pipe whose reading end is already closed, as a reader like head -1 leaves it once it has
// read what it wanted: every write to it fails.
class PipeNobodyReads {
  public:
    PipeNobodyReads() {
        int ends[2];
        // O_CLOEXEC keeps a started process from inheriting the descriptors under their own
        // numbers. If the call fails, writing_ stays -1, which the test checks for before it goes
        // on.
        if (pipe2(ends, O_CLOEXEC) == 0) {
            close(ends[0]);
            writing_ = ends[1];
        }
    }
    // The object owns its descriptor: a copy would close the same number a second time, by then
    // perhaps that of another file.
    PipeNobodyReads(const PipeNobodyReads&) = delete;
    PipeNobodyReads& operator=(const PipeNobodyReads&) = delete;
    ~PipeNobodyReads() {
        if (writing_ >= 0) {
            close(writing_);
        }
    }

    int writing() const { return writing_; }

  private:
    int writing_ = -1;
};

} // namespace

TEST_P(StandardOutputUnwritable, ReportsItInOneLineOrEndsByTheBrokenPipe) {
    const auto& unwritable = GetParam();
    // Made for every row, though some do not use it, and kept until the test ends, so the writing
    // end stays open for as long as the program runs.
    const PipeNobodyReads pipe;
    ASSERT_GE(pipe.writing(), 0);
    Launch launch;
    if (unwritable.output == Output::PipeNobodyReads) {
        launch.standardOutput = pipe.writing();
    }
    // Not the script's last word, so that bash waits for the program and reports how it ended.
    const ProgramRun run =
        runProcess("bash", {"-c", unwritable.script + "\nexit $?", PLOTGRAPH_EXECUTABLE}, launch);
    // This is about bash, which ends normally even if a signal ended the program; the signal shows
    // in the exit status instead.
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitStatus, unwritable.exitStatus);
    EXPECT_EQ(run.errors.toStdString(), unwritable.errors.toStdString());
    EXPECT_EQ(run.out.size(), 0);
}

namespace {

const QString helpUnwritten = "plotgraph: could not write the help to standard output\n";
const QString versionUnwritten = "plotgraph: could not write the version to standard output\n";
const QString callsUnwritten = "plotgraph: could not write the call listing to standard output\n";
// SIGPIPE is 13 on Linux, so 141.
const int endedByBrokenPipe = 128 + SIGPIPE;

} // namespace

// /dev/full can be opened but refuses what is written to it as a full disk would, and >&- starts
// the program with no standard output. Both must give exit status 1 and one line that names what
// was lost. A broken pipe must give no message. An ignored signal stays ignored in the programs a
// shell starts, so the rows with trap fail if the program leaves SIGPIPE as it finds it.
INSTANTIATE_TEST_SUITE_P(
    Table, StandardOutputUnwritable,
    ::testing::Values(
        UnwritableOutput{"HelpOnAFullDisk", R"("$0" --help >/dev/full)", Output::OfTheTest, 1,
                         helpUnwritten},
        UnwritableOutput{"HelpWithOutputClosed", R"("$0" --help >&-)", Output::OfTheTest, 1,
                         helpUnwritten},
        UnwritableOutput{"VersionOnAFullDisk", R"("$0" --version >/dev/full)", Output::OfTheTest, 1,
                         versionUnwritten},
        UnwritableOutput{"VersionWithOutputClosed", R"("$0" --version >&-)", Output::OfTheTest, 1,
                         versionUnwritten},
        UnwritableOutput{"CallsOnAFullDisk", R"("$0" --calls >/dev/full)", Output::OfTheTest, 1,
                         callsUnwritten},
        UnwritableOutput{"CallsWithOutputClosed", R"("$0" --calls >&-)", Output::OfTheTest, 1,
                         callsUnwritten},
        UnwritableOutput{"CallsIntoAPipeNobodyReads", R"("$0" --calls)", Output::PipeNobodyReads,
                         endedByBrokenPipe, ""},
        // Started by a shell that ignores SIGPIPE, the program still ends like any filter does.
        UnwritableOutput{"CallsIntoAPipeNobodyReadsWithSigpipeIgnored",
                         R"(trap '' PIPE; "$0" --calls)", Output::PipeNobodyReads,
                         endedByBrokenPipe, ""},
        UnwritableOutput{"HelpIntoAPipeNobodyReadsWithSigpipeIgnored",
                         R"(trap '' PIPE; "$0" --help)", Output::PipeNobodyReads, endedByBrokenPipe,
                         ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderInARemovedFolder, SaysTheFolderNoLongerExists) {
    const QTemporaryDir parent;
    ASSERT_TRUE(QDir(parent.path()).mkdir("removed"));
    const ProgramRun run =
        runProcess("bash",
                   {"-c", R"(cd "$1" && rmdir "$PWD" && exec "$0" --render plot.png)",
                    PLOTGRAPH_EXECUTABLE, parent.filePath("removed")},
                   Launch{});
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.errors.toStdString(),
              "plotgraph: error 75: Cannot write 'plot.png': the folder '.' no longer exists\n");
    // The parent must be empty: neither the removed folder nor a picture may have been made there.
    EXPECT_EQ(QDir(parent.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}
