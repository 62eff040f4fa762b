/*
 * Writes pictures into temporary folders and checks not just the file but what is around it:
 * success leaves a whole new picture with the right mode, and failure leaves the folder as it was.
 * Most tests go through writePlot, which calls picture::writePicture; the planting and signal
 * tests go below it, to files::writeFileWhole and to the single steps of a write. Folder supplies
 * the place and, with snapshot, the before and after to compare. The umask, the file-size limit
 * and the pointer planting belong to the whole process, so the tests that change them put them
 * back.
 */
#include "files/PictureFile.h"
#include "files/FileCommit.h"
#include "files/NewFile.h"
#include "files/TemporaryCleanup.h"
#include "picture/PictureFormat.h"
#include "plot/Plot.h"
#include "tests/support/ErrorExpectations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using picture::PictureFormat;
using platform::DrawingArea;
using platform::ErrorNumber;
using platform::PixelSize;

namespace {

namespace fs = std::filesystem;

// A file's mode as ls and chmod write it, so that a failure reads 0100644 rather than 33188.
std::string octalMode(mode_t mode) {
    std::ostringstream text;
    text << '0' << std::oct << mode;
    return text.str();
}

const PixelSize picGraph{701, 501};
const std::string notRegular = "it exists and is not a regular file";

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void writeFile(const fs::path& path, const std::string& bytes, mode_t mode = 0644) {
    std::ofstream(path, std::ios::binary) << bytes;
    // The mode is set by chmod once the stream has closed at the end of its statement, since a
    // mode given at creation would be cut by the umask. So 0640 means 0640 even under 077.
    ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

// What 0666 becomes under the process's umask, as a new file's mode.
mode_t newFileMode() {
    // The umask can be read only by setting it, so it is 0 for a moment and then put back; a file
    // made by another thread in between would get the wider mode. With 022 the result is 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

struct stat statusOf(const fs::path& path) {
    struct stat status {};
    // A link is looked at itself and not followed to its target. For a path that does not exist
    // the zeroed status stays, so its inode is 0 and differs from that of a real file.
    lstat(path.c_str(), &status);
    return status;
}

// A folder of the test's own, removed with everything in it.
class Folder {
  public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "plotgraph-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder() { fs::remove_all(path_); }

    fs::path operator/(const std::string& name) const { return path_ / name; }
    const fs::path& path() const { return path_; }

    std::vector<std::string> entries(const std::string& under = ".") const {
        std::vector<std::string> names;
        // The iterator gives names that begin with a dot as well, so a hidden temporary file left
        // behind is listed. Its order is not defined, hence the sorting before lists are compared.
        for (const auto& entry : fs::directory_iterator(path_ / under)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Each entry as it stands on disk: its kind, inode, mode and what it holds, so that any entry
    // replaced, renamed over, written to or added shows.
    std::map<std::string, std::string> snapshot() const {
        std::map<std::string, std::string> entries;
        for (const auto& entry : fs::directory_iterator(path_)) {
            const struct stat status = statusOf(entry.path());
            std::string held;
            // The kind is told from the status before anything is opened: reading a pipe here
            // would wait for a writer that never comes, and a link would be read through to its
            // target.
            if (S_ISLNK(status.st_mode)) {
                held = "link to " + fs::read_symlink(entry.path()).string();
            } else if (S_ISDIR(status.st_mode)) {
                held = "folder";
            } else if (S_ISFIFO(status.st_mode)) {
                held = "pipe";
            } else {
                held = "file of " + readFile(entry.path());
            }
            entries[entry.path().filename().string()] = held + ", inode " +
                                                        std::to_string(status.st_ino) + ", mode " +
                                                        std::to_string(status.st_mode);
        }
        return entries;
    }

  private:
    fs::path path_;
};

// The picture's format as its file's ending says, PNG for a name that says none.
PictureFormat formatOf(const std::string& path) {
    return picture::pictureFormatFor(path).value_or(PictureFormat::Png);
}

void writePlot(const fs::path& path, PixelSize size = picGraph,
               const std::function<void(DrawingArea&)>& draw = plot::PlotGraph) {
    platform::clearFloatingPointFlags();
    picture::writePicture(path.string(), formatOf(path.string()), size, {}, draw);
}

// Whether the bytes are a whole picture in the format: its signature at the start and its end.
bool isWholePicture(const std::string& bytes, PictureFormat format) {
    // Both ends are checked because a picture cut off half-way still begins properly. A PNG ends
    // with its IEND chunk and that chunk's checksum. Whatever is not PNG is taken for SVG, so a
    // PDF would not pass here.
    if (format == PictureFormat::Png) {
        return bytes.starts_with("\x89PNG\r\n\x1a\n") && bytes.ends_with("IEND\xae\x42\x60\x82");
    }
    return bytes.starts_with("<svg ") && bytes.ends_with("</svg>\n");
}

// The whole curve drawn, then an axis that fails: as much of a picture as a fault can leave.
void plotThenFail(DrawingArea& area) {
    plot::PlotGraph(area);
    platform::raiseDrawingCallError(platform::DrawingOperation::Line, -4);
}

// For a file refused before any drawing.
void neverDrawn(DrawingArea&) {
    ADD_FAILURE() << "the picture was drawn";
}

struct PictureFault {
    const char* name;
    std::string file;
    PixelSize area;
    void (*draw)(DrawingArea&);
    ErrorNumber number;
    // What follows "Cannot write 'PATH': " or, for a drawing's error, the whole message.
    std::string message;
};

void PrintTo(const PictureFault& fault, std::ostream* out) {
    *out << fault.name;
}

// A folder holding an older picture of each format, and things in the way of a picture: a folder,
// a pipe, a link to the folder and a link to itself.
class PictureFileFault : public testing::TestWithParam<PictureFault> {
  protected:
    void SetUp() override {
        for (const char* name : {"older.png", "older.svg"}) {
            writeFile(folder / name, "an older picture");
        }
        fs::create_directory(folder / "folder.png");
        ASSERT_EQ(mkfifo((folder / "pipe.png").c_str(), 0644), 0);
        // Link targets are relative to the folder that holds the link, so this one leads to the
        // folder made above, and the next one leads to itself and can never be resolved.
        fs::create_symlink("folder.png", folder / "link.png");
        fs::create_symlink("loop.svg", folder / "loop.svg");
    }

    Folder folder;
};

} // namespace

TEST_P(PictureFileFault, RaisesTheErrorAndLeavesEveryEntryAsItWas) {
    const auto& fault = GetParam();
    const std::string path = (folder / fault.file).string();
    const auto before = folder.snapshot();
    // An error about the file puts the path in front of the reason, as it was given and not as
    // resolved; one from a drawing call has nothing to do with a file and is expected as it is.
    const std::string message = fault.number == ErrorNumber::CannotWriteFile
                                    ? "Cannot write '" + path + "': " + fault.message
                                    : fault.message;
    expectRuntimeError([&] { writePlot(path, fault.area, fault.draw); }, fault.number, message);
    EXPECT_EQ(folder.snapshot(), before);
}

// The rows with neverDrawn hold the writer to refusing the destination before the drawing function
// is called; the others fail in the drawing or for the picture's size. One side of 0 is enough to
// have no pixels, as 701 by 0 shows. The long name has 252 letters and 4 characters for .png, 256
// bytes, one more than the 255 that common Linux file systems take. The failing plot is run over
// new and older files, so both creating nothing and keeping the old picture are covered.
INSTANTIATE_TEST_SUITE_P(
    Table, PictureFileFault,
    testing::Values(
        PictureFault{"NewPngOfAFailingPlot", "new.png", picGraph, plotThenFail,
                     ErrorNumber::DrawingCallFailed, "Drawing call Line failed with status -4"},
        PictureFault{"NewSvgOfAFailingPlot", "new.svg", picGraph, plotThenFail,
                     ErrorNumber::DrawingCallFailed, "Drawing call Line failed with status -4"},
        PictureFault{"OlderPngOfAFailingPlot", "older.png", picGraph, plotThenFail,
                     ErrorNumber::DrawingCallFailed, "Drawing call Line failed with status -4"},
        PictureFault{"OlderSvgOfAFailingPlot", "older.svg", picGraph, plotThenFail,
                     ErrorNumber::DrawingCallFailed, "Drawing call Line failed with status -4"},
        PictureFault{"NewPngOfNoSize",
                     "new.png",
                     {0, 0},
                     plot::PlotGraph,
                     ErrorNumber::CannotWriteFile,
                     "the picture has no pixels"},
        PictureFault{"OlderSvgOfNoSize",
                     "older.svg",
                     {701, 0},
                     plot::PlotGraph,
                     ErrorNumber::CannotWriteFile,
                     "the picture has no pixels"},
        PictureFault{"FolderInTheWay", "folder.png", picGraph, neverDrawn,
                     ErrorNumber::CannotWriteFile, notRegular},
        PictureFault{"PipeInTheWay", "pipe.png", picGraph, neverDrawn, ErrorNumber::CannotWriteFile,
                     notRegular},
        PictureFault{"LinkToAFolderInTheWay", "link.png", picGraph, neverDrawn,
                     ErrorNumber::CannotWriteFile, notRegular},
        PictureFault{"NameEndingInASlash", "folder.png/", picGraph, neverDrawn,
                     ErrorNumber::CannotWriteFile, notRegular},
        PictureFault{"LinkToItself", "loop.svg", picGraph, neverDrawn, ErrorNumber::CannotWriteFile,
                     "Too many levels of symbolic links"},
        PictureFault{"MissingFolder", "missing/new.png", picGraph, neverDrawn,
                     ErrorNumber::CannotWriteFile, "No such file or directory"},
        PictureFault{"NameLongerThanAnyFolderTakes", std::string(252, 'n') + ".png", picGraph,
                     neverDrawn, ErrorNumber::CannotWriteFile, "File name too long"}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

struct Written {
    const char* name;
    std::string file;
    // The mode of an older file there; none when there is none.
    std::optional<mode_t> olderMode;
    mode_t umask;
    mode_t mode;
};

void PrintTo(const Written& written, std::ostream* out) {
    *out << written.name;
}

class PictureFileWritten : public testing::TestWithParam<Written> {
  protected:
    // The umask belongs to the whole process, so the old one is kept and put back in TearDown,
    // which runs even when an assertion ends the test early.
    void SetUp() override { umask_ = umask(GetParam().umask); }
    void TearDown() override { umask(umask_); }

    Folder folder;
    mode_t umask_ = 0;
};

} // namespace

// Written twice, so that a file the writer made itself is replaced too.
TEST_P(PictureFileWritten, LeavesOnlyTheWholePictureWithTheMode) {
    const auto& written = GetParam();
    const fs::path path = folder / written.file;
    if (written.olderMode) {
        writeFile(path, "an older picture", *written.olderMode);
    }
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE("written " + std::to_string(time) + " times");
        // The inode before this write, 0 when no file is there yet. The older file keeps its inode
        // until it is replaced, so a new file made beside it cannot have the same number, and an
        // equal one means writing in place.
        const ino_t older = statusOf(path).st_ino;
        writePlot(path);
        EXPECT_TRUE(isWholePicture(readFile(path), formatOf(written.file)));
        EXPECT_EQ(folder.entries(), std::vector<std::string>{written.file});
        const struct stat status = statusOf(path);
        EXPECT_EQ(octalMode(status.st_mode), octalMode(S_IFREG | written.mode));
        EXPECT_NE(status.st_ino, older) << "the older file was written over in place";
    }
}

// For a new file the umask decides: 0666 under 077 gives 0600. An older file's mode is kept even
// where the umask would cut it: 0604 under 077 would become 0600 if it were merely passed at
// creation. The names of 249, 250 and 255 bytes, made of 245, 246 and 251 letters and 4 characters
// of ending, come up to the usual limit of 255, where a temporary name made by adding to the
// picture's would no longer fit. The last name has a line break and a byte that is not valid
// UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Table, PictureFileWritten,
    testing::Values(
        Written{"NewPng", "plot.png", std::nullopt, 022, 0644},
        Written{"NewSvgUnderAStricterUmask", "plot.svg", std::nullopt, 077, 0600},
        Written{"OlderPngKeepsItsMode", "plot.PNG", 0640, 022, 0640},
        Written{"OlderSvgKeepsItsMode", "plot.svg", 0604, 077, 0604},
        Written{"NameOf249Bytes", std::string(245, 'p') + ".svg", 0640, 022, 0640},
        Written{"NameOf250Bytes", std::string(246, 'p') + ".png", std::nullopt, 022, 0644},
        Written{"NameOf255Bytes", std::string(251, 's') + ".svg", 0600, 022, 0600},
        Written{"NameOfOddBytes", " \xff\n.plotgraph-old .svg", std::nullopt, 022, 0644}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

struct ThroughLinks {
    const char* name;
    // Each link's name and target, in the test's folder.
    std::vector<std::pair<std::string, std::string>> links;
    // In the folder "pictures", which holds nothing else.
    std::optional<std::string> olderFile;
    std::string file;
    std::string written;
};

void PrintTo(const ThroughLinks& through, std::ostream* out) {
    *out << through.name;
}

class PictureFileThroughLinks : public testing::TestWithParam<ThroughLinks> {
  protected:
    Folder folder;
};

} // namespace

TEST_P(PictureFileThroughLinks, ReplacesTheTargetAndKeepsTheLinks) {
    const auto& through = GetParam();
    fs::create_directory(folder / "pictures");
    std::vector<std::string> entries{"pictures"};
    for (const auto& [name, target] : through.links) {
        fs::create_symlink(target, folder / name);
        entries.push_back(name);
    }
    std::sort(entries.begin(), entries.end());
    if (through.olderFile) {
        writeFile(folder / *through.olderFile, "an older picture", 0640);
    }
    writePlot(folder / through.file);
    EXPECT_TRUE(isWholePicture(readFile(folder / through.written), PictureFormat::Png));
    for (const auto& [name, target] : through.links) {
        // A link replaced by the picture would keep its name in the listing, so the link itself
        // has to be read. On something that is no longer a link, read_symlink throws, which fails
        // the test too.
        EXPECT_EQ(fs::read_symlink(folder / name), target) << name;
    }
    EXPECT_EQ(folder.entries(), entries);
    EXPECT_EQ(folder.entries("pictures"),
              std::vector<std::string>{fs::path(through.written).filename().string()});
    // The mask drops the bits for the kind of file and leaves the permissions. An older target
    // keeps its 0640; a new one gets what the umask leaves of 0666, such as 0644 under 022.
    EXPECT_EQ(octalMode(statusOf(folder / through.written).st_mode & 07777),
              octalMode(through.olderFile ? 0640 : newFileMode()));
}

// A link may point to a file, to another link or to a file that does not exist yet, or it may
// stand for a folder in the middle of the path, as in here/plot.png. Where nothing is there yet,
// the picture must be made at the target and not in the link's place.
INSTANTIATE_TEST_SUITE_P(Table, PictureFileThroughLinks,
                         testing::Values(ThroughLinks{"LinkToAFile",
                                                      {{"plot.png", "pictures/plot.png"}},
                                                      "pictures/plot.png",
                                                      "plot.png",
                                                      "pictures/plot.png"},
                                         ThroughLinks{"LinkToALinkToAFile",
                                                      {{"plot.png", "latest.png"},
                                                       {"latest.png", "pictures/1.png"}},
                                                      "pictures/1.png",
                                                      "plot.png",
                                                      "pictures/1.png"},
                                         ThroughLinks{"LinkToNothingYet",
                                                      {{"plot.png", "pictures/new.png"}},
                                                      std::nullopt,
                                                      "plot.png",
                                                      "pictures/new.png"},
                                         ThroughLinks{"LinkToAFolderOnTheWay",
                                                      {{"here", "pictures"}},
                                                      "pictures/plot.png",
                                                      "here/plot.png",
                                                      "pictures/plot.png"}),
                         [](const auto& info) { return std::string(info.param.name); });

// As the kernel's protected_symlinks rule has it: in a sticky folder anyone may write to, another
// user's link is not followed, so that it cannot make the program overwrite the user's file.
TEST(PictureFile, FollowsNoOtherUsersLinkInASharedStickyFolder) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only the superuser can make a link that another user owns";
    }
    Folder folder;
    const fs::path shared = folder / "shared";
    fs::create_directory(shared);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    writeFile(folder / "victim.png", "the user's file");
    fs::create_symlink(folder / "victim.png", shared / "plot.png");
    const uid_t nobody = 65534;
    // The owner of the link itself is changed here; chown would follow the link and give away the
    // file it leads to, while the rule looks at who owns the link.
    ASSERT_EQ(lchown((shared / "plot.png").c_str(), nobody, nobody), 0);
    const std::string path = (shared / "plot.png").string();
    expectRuntimeError([&] { writePlot(path, picGraph, neverDrawn); }, ErrorNumber::CannotWriteFile,
                       "Cannot write '" + path + "': Permission denied");
    EXPECT_EQ(readFile(folder / "victim.png"), "the user's file");
    // The same link and the same path, but now owned by the user who runs the test: the write goes
    // through, so it was the link's owner alone that stopped it before.
    ASSERT_EQ(lchown((shared / "plot.png").c_str(), 0, 0), 0);
    writePlot(path);
    EXPECT_TRUE(isWholePicture(readFile(folder / "victim.png"), PictureFormat::Png));
}

// The same rule for a link on the way to the file, not only the last one: another user's link to
// a private folder, planted in the shared folder, leads nowhere.
TEST(PictureFile, FollowsNoOtherUsersLinkToAFolderInASharedStickyFolder) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only the superuser can make a link that another user owns";
    }
    Folder folder;
    const fs::path shared = folder / "shared";
    fs::create_directories(shared);
    fs::create_directories(folder / "private");
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    ASSERT_EQ(chmod((folder / "private").c_str(), 0700), 0);
    fs::create_symlink(folder / "private", shared / "evil");
    const uid_t nobody = 65534;
    ASSERT_EQ(lchown((shared / "evil").c_str(), nobody, nobody), 0);
    // A dot or a step back up after the link changes nothing: evil/../shared/plot.png would end in
    // the shared folder again, yet it is refused, because the link has to be followed to get
    // there.
    for (const std::string name : {"evil/plot.png", "evil/./plot.svg", "evil/../shared/plot.png"}) {
        const std::string path = (shared / name).string();
        expectRuntimeError([&] { writePlot(path, picGraph, neverDrawn); },
                           ErrorNumber::CannotWriteFile,
                           "Cannot write '" + path + "': Permission denied");
    }
    // A link to the link, made by the user, does not lift the rule either.
    fs::create_symlink(shared / "evil", folder / "mine");
    const std::string throughMine = (folder / "mine" / "plot.png").string();
    expectRuntimeError([&] { writePlot(throughMine, picGraph, neverDrawn); },
                       ErrorNumber::CannotWriteFile,
                       "Cannot write '" + throughMine + "': Permission denied");
    EXPECT_EQ(folder.entries("private"), std::vector<std::string>{});
    ASSERT_EQ(lchown((shared / "evil").c_str(), 0, 0), 0);
    writePlot(shared / "evil/plot.png");
    EXPECT_EQ(folder.entries("private"), std::vector<std::string>{"plot.png"});
}

// As install and sed -i do: the new file is the old owner's and group's, and a setuid or setgid
// bit given to the old file's contents is not given to the new ones.
TEST(PictureFile, KeepsTheOwnerAndGroupOfTheFileItReplacesButNoSetIdBit) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only the superuser can write over a file that another user owns";
    }
    Folder folder;
    const uid_t nobody = 65534;
    // The mode in kept is the one without the set-id bits: 04755 becomes 0755 and 02750 becomes
    // 0750. The sticky bit lends nobody another's identity and stays, as 01644 shows.
    const struct {
        const char* name;
        mode_t mode;
        mode_t kept;
    } files[] = {{"private.png", 0600, 0600},
                 {"setuid.svg", 04755, 0755},
                 {"setgid.png", 02750, 0750},
                 {"sticky.svg", 01644, 01644}};
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const fs::path path = folder / file.name;
        writeFile(path, "the user's older picture");
        ASSERT_EQ(chown(path.c_str(), nobody, nobody), 0);
        // The mode is set after the owner, since changing a file's owner can clear its setuid and
        // setgid bits, and those rows would then have nothing left to test.
        ASSERT_EQ(chmod(path.c_str(), file.mode), 0);
        writePlot(path);
        const struct stat status = statusOf(path);
        EXPECT_TRUE(isWholePicture(readFile(path), formatOf(path.string())));
        EXPECT_EQ(status.st_uid, nobody);
        EXPECT_EQ(status.st_gid, nobody);
        EXPECT_EQ(octalMode(status.st_mode), octalMode(S_IFREG | file.kept));
    }
}

// A write past the file-size limit (ulimit -f) is the error of a failed write, with nothing left
// behind, and the program goes on: no SIGXFSZ ends it half-way.
TEST(PictureFile, ReportsAWritePastTheFileSizeLimitAndLeavesNothing) {
    Folder folder;
    writeFile(folder / "older.svg", "an older picture");
    const auto before = folder.snapshot();
    struct rlimit limit {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Only the soft limit goes down, to 1024 bytes. The hard limit stays as it was, because a
    // process without privileges could not raise either of them above a lowered hard limit again.
    const struct rlimit lowered { 1024, limit.rlim_max };
    for (const std::string name : {"new.png", "older.svg"}) {
        const std::string path = (folder / name).string();
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);
        expectRuntimeError([&] { writePlot(path); }, ErrorNumber::CannotWriteFile,
                           "Cannot write '" + path + "': File too large");
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        EXPECT_EQ(folder.snapshot(), before) << name;
    }
    struct sigaction action {};
    // With no new action given, this only reads the present one. The default action of SIGXFSZ
    // ends the process, so the writer has to hold it off while it writes, and this checks that the
    // default is in force again afterwards.
    ASSERT_EQ(sigaction(SIGXFSZ, nullptr, &action), 0);
    EXPECT_EQ(action.sa_handler, SIG_DFL) << "the signal's disposition was not put back";
}

// The folder named is the one the picture would go in, found through the link, not the link's.
TEST(PictureFile, NamesTheReadOnlyFolderAtTheEndOfALink) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "the superuser may write in a read-only folder";
    }
    Folder folder;
    fs::create_directories(folder / "pictures" / "kept");
    fs::create_symlink("pictures/kept/plot.png", folder / "plot.png");
    ASSERT_EQ(chmod((folder / "pictures" / "kept").c_str(), 0555), 0);
    const std::string path = (folder / "plot.png").string();
    expectRuntimeError([&] { writePlot(path); }, ErrorNumber::CannotWriteFile,
                       "Cannot write '" + path + "': the folder '" +
                           (folder / "pictures" / "kept").string() + "' is not writable");
    ASSERT_EQ(chmod((folder / "pictures" / "kept").c_str(), 0755), 0);
    EXPECT_EQ(folder.entries("pictures/kept"), std::vector<std::string>{});
}

namespace {

enum class Planted { Pipe, Folder, LinkToAFile };

struct PlantedBeforeCommit {
    const char* name;
    std::string file;
    bool older;
    Planted planted;
};

void PrintTo(const PlantedBeforeCommit& planting, std::ostream* out) {
    *out << planting.name;
}

// Put in the picture's place at the last moment, through the writer's seam for tests.
const PlantedBeforeCommit* planting = nullptr;

// The writer's hook passes only the path, so what to plant comes through the pointer planting,
// which SetUp fills. Called outside that fixture, this would read through a null pointer.
void plant(const std::string& path) {
    // Nothing happens here when there is no such file, so the same steps serve the rows with and
    // without an older picture. The name must be free, as mkfifo and create_symlink fail on one
    // that exists.
    std::filesystem::remove(path);
    switch (planting->planted) {
    case Planted::Pipe:
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        break;
    case Planted::Folder:
        fs::create_directory(path);
        break;
    case Planted::LinkToAFile:
        fs::create_symlink("victim.png", path);
        break;
    }
}

class PictureFilePlanted : public testing::TestWithParam<PlantedBeforeCommit> {
  protected:
    void SetUp() override {
        planting = &GetParam();
        writeFile(folder / "victim.png", "someone's file");
        if (GetParam().older) {
            writeFile(folder / GetParam().file, "an older picture");
        }
    }
    void TearDown() override { planting = nullptr; }

    Folder folder;
};

} // namespace

TEST_P(PictureFilePlanted, IsLeftAsItIsAndNoTemporaryFileStays) {
    const auto& planted = GetParam();
    const std::string path = (folder / planted.file).string();
    // The destination was free or a regular file when the write began, and has changed by the time
    // the new file is to go in place. A rename alone would replace a pipe or a link without a
    // word, so a look at the start is not enough.
    expectRuntimeError([&] { files::writeFileWhole(path, "a new picture", plant); },
                       ErrorNumber::CannotWriteFile, "Cannot write '" + path + "': " + notRegular);
    const auto after = folder.snapshot();
    // The two entries are the victim and the planted thing. The older picture, where there was
    // one, was removed by plant, so a third entry would be a file of the writer's.
    ASSERT_EQ(after.size(), 2U);
    const std::string kind = planted.planted == Planted::Pipe     ? "pipe, "
                             : planted.planted == Planted::Folder ? "folder, "
                                                                  : "link to victim.png, ";
    EXPECT_TRUE(after.at(planted.file).starts_with(kind)) << after.at(planted.file);
    EXPECT_EQ(readFile(folder / "victim.png"), "someone's file");
}

INSTANTIATE_TEST_SUITE_P(
    Table, PictureFilePlanted,
    testing::Values(
        PlantedBeforeCommit{"PipeWhereNothingWas", "new.png", false, Planted::Pipe},
        PlantedBeforeCommit{"LinkWhereNothingWas", "new.svg", false, Planted::LinkToAFile},
        PlantedBeforeCommit{"FolderOverAnOlderFile", "plot.png", true, Planted::Folder},
        PlantedBeforeCommit{"PipeOverAnOlderFile", "plot.svg", true, Planted::Pipe},
        PlantedBeforeCommit{"LinkOverAnOlderFile", "plot.png", true, Planted::LinkToAFile}),
    [](const auto& info) { return std::string(info.param.name); });

// A signal that another thread takes while the writer holds the ending signals back waits for the
// writer all the same, as the window has threads of its own: the file is put in place, and the
// signal then ends the program with nothing left.
TEST(PictureFileSignals, WaitForTheWriterWhicheverThreadTakesThem) {
#if !GTEST_HAS_DEATH_TEST
    GTEST_SKIP() << "needs a process of its own for the signal to end, and a thread to send it";
#else
    Folder folder;
    const std::string path = (folder / "plot.png").string();
    const std::string wentOn = (folder / "went-on").string();
    // The statement runs in a process of its own and passes only if SIGUSR1 ends it; reaching
    // _Exit(0) would mean that the signal got lost. The order matters: the file is written and
    // completed, the sender is started, the hold begins, and only then is the signal let go. The
    // sender is joined before putInPlace, so the signal has been sent by the time the file goes in
    // place.
    EXPECT_EXIT(
        {
            const files::Destination destination = files::destinationOf(path);
            const files::TemporaryRemovedOnSignals removedOnSignals;
            files::NewFile file(destination, files::NewFile::Kind::Named, path);
            file.write("a picture");
            file.complete();
            // Made before the signals are held, so that it does not inherit the hold, and taking
            // the signal then, as the writer's thread holds it back.
            std::atomic<bool> send{false};
            std::thread sender([&send] {
                while (!send.load()) {
                    std::this_thread::yield();
                }
                kill(getpid(), SIGUSR1);
            });
            {
                const files::EndingSignalsHeld held;
                send.store(true);
                sender.join();
                std::ofstream(wentOn) << "the writer went on";
                files::putInPlace(destination, file, path);
            }
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGUSR1), "");
    // The file went-on shows that the writer kept running after the signal was sent, and plot.png
    // that it finished. With no third name, no temporary file survived the end of the process.
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"plot.png", "went-on"}));
    EXPECT_EQ(readFile(path), "a picture");
#endif
}

TEST(PictureFile, TakesTheFormatFromTheEndingOfNamesOfAnyLength) {
    // Far longer than a file name may be on common file systems, so the format has to come from
    // the text alone and not from a file.
    const std::string longName(40000, 'a');
    EXPECT_EQ(picture::pictureFormatFor(longName + ".png"), PictureFormat::Png);
    EXPECT_EQ(picture::pictureFormatFor(longName + ".SVG"), PictureFormat::Svg);
    EXPECT_EQ(picture::pictureFormatFor(longName + ".pdf"), PictureFormat::Pdf);
    EXPECT_EQ(picture::pictureFormatFor("plot.Pdf"), PictureFormat::Pdf);
    EXPECT_EQ(picture::pictureFormatFor("plot.pdf.png"), PictureFormat::Png);
    // Only the last ending of the last part counts: .png.txt is no picture, and the ending of a
    // folder's name says nothing about the file in it. A bare .svg counts as an ending, but png
    // without a dot does not.
    EXPECT_EQ(picture::pictureFormatFor(longName + ".png.txt"), std::nullopt);
    EXPECT_EQ(picture::pictureFormatFor("folder.png/plot"), std::nullopt);
    EXPECT_EQ(picture::pictureFormatFor("plot.Png"), PictureFormat::Png);
    EXPECT_EQ(picture::pictureFormatFor(".svg"), PictureFormat::Svg);
    EXPECT_EQ(picture::pictureFormatFor("png"), std::nullopt);
}
