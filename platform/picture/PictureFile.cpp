#include "platform/picture/PictureFile.h"

#include "platform/MessagePattern.h"
#include "platform/QuotedText.h"
#include "platform/RuntimeError.h"
#include "platform/Translation.h"
#include "platform/picture/PngEncoder.h"
#include "platform/picture/SvgPicture.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>
#include <new>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

// The file is written with the system's own calls rather than a toolkit's save file: only they
// can hold the folder open, keep the new file unnamed until it is complete, and put it in place
// without ever replacing anything but a regular file.

namespace platform {

void (*pictureFileSeam::beforeCommit)(const std::string& path) = nullptr;

namespace {

// The reason a file that is not a regular one is refused; a function, as the language of the
// message is known only once the program runs.
const char* notARegularFile() {
    return translated("it exists and is not a regular file");
}
// As many links as the kernel follows in one path before it gives up with ELOOP.
constexpr int MostLinksFollowed = 40;

[[noreturn]] void raiseFileError(const std::string& path, std::string_view reason) {
    throw RuntimeError(ErrorNumber::CannotWriteFile,
                       filledIn(translated("Cannot write %s: %s"), {quoted(path), reason}));
}

[[noreturn]] void raiseSystemError(const std::string& path, int error) {
    raiseFileError(path, std::strerror(error));
}

bool renameUnsupported(int error) {
    return error == EINVAL || error == ENOSYS;
}

// The signals that end a program when a user or the system asks it to stop: a temporary file is
// removed before they end it.
constexpr int endingSignals[] = {SIGTERM, SIGINT, SIGHUP};

sigset_t endingSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : endingSignals) {
        sigaddset(&set, signal);
    }
    return set;
}

// The temporary file on disk, where a signal handler can read it: its folder, or -1 when there is
// none, and its name. One picture is written at a time.
std::atomic<int> recordedFolder{-1};
// Room for any name temporaryName() makes, and its end.
constexpr std::size_t TemporaryNameRoom = 32;
char recordedName[TemporaryNameRoom];
static_assert(std::atomic<int>::is_always_lock_free);

// Removes the temporary file, then ends the program by the signal's own default action, so that
// whoever sent it sees the program killed by it. Only async-signal-safe calls.
extern "C" void removeTemporaryAndEnd(int number) {
    const int folder = recordedFolder.load();
    if (folder >= 0) {
        unlinkat(folder, recordedName, 0);
    }
    signal(number, SIG_DFL);
    // Held back until the handler returns, then delivered with the default action.
    raise(number);
}

// While it lives, the ending signals remove the temporary file first. A signal the process
// ignores or handles itself is left as it is: that is its owner's choice. In a program of one
// thread the record of the file is exact; with more threads, one that takes the signal while
// the writer is between naming the file and recording it can leave the file behind.
class TemporaryRemovedOnSignals {
  public:
    TemporaryRemovedOnSignals() {
        struct sigaction removing {};
        removing.sa_handler = removeTemporaryAndEnd;
        removing.sa_mask = endingSignalSet();
        for (std::size_t index = 0; index < std::size(endingSignals); ++index) {
            struct sigaction& previous = previous_[index];
            installed_[index] = sigaction(endingSignals[index], nullptr, &previous) == 0 &&
                                (previous.sa_flags & SA_SIGINFO) == 0 &&
                                previous.sa_handler == SIG_DFL &&
                                sigaction(endingSignals[index], &removing, nullptr) == 0;
        }
    }
    TemporaryRemovedOnSignals(const TemporaryRemovedOnSignals&) = delete;
    TemporaryRemovedOnSignals& operator=(const TemporaryRemovedOnSignals&) = delete;
    ~TemporaryRemovedOnSignals() {
        for (std::size_t index = 0; index < std::size(endingSignals); ++index) {
            if (installed_[index]) {
                sigaction(endingSignals[index], &previous_[index], nullptr);
            }
        }
    }

  private:
    struct sigaction previous_[std::size(endingSignals)]{};
    bool installed_[std::size(endingSignals)]{};
};

// Holds the ending signals back in this thread while it lives, so that a temporary name and its
// record change together: a signal in between would leave a file unrecorded, or remove a name
// that is no longer the temporary file's.
class EndingSignalsHeld {
  public:
    EndingSignalsHeld() {
        const sigset_t ending = endingSignalSet();
        pthread_sigmask(SIG_BLOCK, &ending, &previous_);
    }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
    ~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

  private:
    sigset_t previous_{};
};

void recordTemporary(int folder, const std::string& name) {
    static_assert(TemporaryNameRoom > sizeof ".plotgraph-XXXXXX");
    name.copy(recordedName, sizeof recordedName - 1);
    recordedName[std::min(name.size(), sizeof recordedName - 1)] = '\0';
    recordedFolder.store(folder);
}

void forgetTemporary() {
    recordedFolder.store(-1);
}

// A file descriptor, closed when it goes.
class Descriptor {
  public:
    explicit Descriptor(int descriptor = -1) : descriptor_(descriptor) {}
    Descriptor(Descriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(descriptor_, other.descriptor_);
        return *this;
    }
    ~Descriptor() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }

    int get() const { return descriptor_; }
    // The result of close, which is where some file systems report a failed write.
    int close() { return ::close(std::exchange(descriptor_, -1)); }

  private:
    int descriptor_;
};

// Where the picture goes: its folder, held open so that every later step happens in that same
// folder even if its path changes meanwhile, and the name in it.
struct Destination {
    Descriptor folder;
    // The folder's path as the picture's path and its links lead to it, for messages.
    std::string folderPath;
    std::string name;
    // The mode of the regular file there, which the new file keeps; none when nothing is there.
    std::optional<mode_t> existingMode;
};

// Raises the error of a change in the destination's folder, saying what is wrong with the folder
// when the system's reason alone would mislead: a folder removed meanwhile makes the system say
// "Operation not permitted" or "No such file or directory", and "Permission denied" does not say
// that it is the folder, not the file, that may not be written.
[[noreturn]] void raiseFolderError(const Destination& destination, const std::string& path,
                                   int error) {
    struct stat status {};
    if (fstat(destination.folder.get(), &status) == 0 && status.st_nlink == 0) {
        raiseFileError(path, filledIn(translated("the folder %s no longer exists"),
                                      {quoted(destination.folderPath)}));
    }
    if (error == EACCES) {
        raiseFileError(path, filledIn(translated("the folder %s is not writable"),
                                      {quoted(destination.folderPath)}));
    }
    raiseSystemError(path, error);
}

// "a/b.png" is "b.png" in "a", "b.png" is in ".", "/b.png" in "/"; "a/" names no entry.
std::pair<std::string, std::string> splitPath(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {".", path};
    }
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// The path of a link's target folder, which is relative to the folder of the link.
std::string joinedFolder(const std::string& linkFolder, const std::string& targetFolder) {
    if (targetFolder == ".") {
        return linkFolder;
    }
    if (targetFolder.starts_with('/') || linkFolder == ".") {
        return targetFolder;
    }
    return linkFolder.ends_with('/') ? linkFolder + targetFolder : linkFolder + "/" + targetFolder;
}

Descriptor openFolder(int base, const std::string& folder, const std::string& path) {
    const int descriptor = openat(base, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        raiseSystemError(path, errno);
    }
    return Descriptor(descriptor);
}

// The kernel's protected_symlinks rule, kept whatever the machine's setting: a link in a sticky
// folder that anyone may write to is followed only for its owner or the folder's, so that nobody
// can plant one in the shared temporary folder to make the program overwrite another user's file.
bool mayFollow(const struct stat& link, int folder, const std::string& path) {
    struct stat status {};
    if (fstat(folder, &status) != 0) {
        raiseSystemError(path, errno);
    }
    const bool shared = (status.st_mode & S_ISVTX) != 0 && (status.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == geteuid() || link.st_uid == status.st_uid;
}

std::string linkTarget(int folder, const std::string& name, const std::string& path) {
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlinkat(folder, name.c_str(), target.data(), target.size());
    if (length < 0) {
        raiseSystemError(path, errno);
    }
    if (std::size_t(length) == target.size()) {
        raiseSystemError(path, ENAMETOOLONG);
    }
    target.resize(std::size_t(length));
    return target;
}

// Follows the path's links to the entry that the picture replaces or creates, and refuses
// anything there but a regular file before a pixel is drawn: a folder, a pipe or a device would
// block the program or be replaced. The link itself stays; its target gets the new file.
Destination destinationOf(const std::string& path) {
    if (path.empty()) {
        raiseSystemError(path, ENOENT);
    }
    auto [folderPath, name] = splitPath(path);
    Destination destination{
        openFolder(AT_FDCWD, folderPath, path), folderPath, std::move(name), {}};
    for (int linksFollowed = 0;; ++linksFollowed) {
        // The path ends in a slash: it names the folder just opened.
        if (destination.name.empty()) {
            raiseFileError(path, notARegularFile());
        }
        struct stat status {};
        if (fstatat(destination.folder.get(), destination.name.c_str(), &status,
                    AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) {
                return destination;
            }
            raiseSystemError(path, errno);
        }
        if (S_ISREG(status.st_mode)) {
            destination.existingMode = status.st_mode & 07777;
            return destination;
        }
        if (!S_ISLNK(status.st_mode)) {
            raiseFileError(path, notARegularFile());
        }
        if (linksFollowed == MostLinksFollowed) {
            raiseSystemError(path, ELOOP);
        }
        if (!mayFollow(status, destination.folder.get(), path)) {
            raiseSystemError(path, EACCES);
        }
        auto [targetFolder, targetName] =
            splitPath(linkTarget(destination.folder.get(), destination.name, path));
        destination.folder = openFolder(destination.folder.get(), targetFolder, path);
        destination.folderPath = joinedFolder(destination.folderPath, targetFolder);
        destination.name = std::move(targetName);
    }
}

// Short names of our own, ".plotgraph-" and six letters or digits: they fit in any folder whatever
// the picture's own name, and do not repeat within a run.
std::string temporaryName() {
    static std::uint64_t state = [] {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        return std::uint64_t(now.tv_nsec) ^ (std::uint64_t(now.tv_sec) << 20) ^
               (std::uint64_t(getpid()) << 40);
    }();
    // splitmix64: every state is followed by a well-mixed different one.
    state += 0x9E3779B97F4A7C15U;
    std::uint64_t mixed = state;
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9U;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBU;
    mixed ^= mixed >> 31;
    constexpr const char* letters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = ".plotgraph-";
    for (int letter = 0; letter < 6; ++letter, mixed /= 62) {
        name += letters[mixed % 62];
    }
    return name;
}

// Tries fresh temporary names while create, given one, finds it taken: create's error for the
// last name tried, 0 when it succeeded. Create keeps the name it succeeds with.
template <typename Create> int tryTemporaryNames(Create create) {
    constexpr int attempts = 100;
    int error = EEXIST;
    for (int attempt = 0; attempt < attempts && error == EEXIST; ++attempt) {
        error = create(temporaryName());
    }
    return error;
}

// The new file in the destination's folder. It has no name while it is written, where the file
// system allows that, so that nothing is left behind when the program ends half-way; otherwise, and
// once complete, it has a temporary name, which it removes again unless it was put in place, and
// which an ending signal removes too.
class NewFile {
  public:
    enum class Kind { Unnamed, Named };

    NewFile(const Destination& destination, Kind kind, const std::string& path)
        : destination_(destination), folder_(destination.folder.get()), path_(path) {
        if (kind == Kind::Unnamed) {
            const int descriptor = openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
            if (descriptor < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
                raiseFolderError(destination_, path_, errno);
            }
            file_ = Descriptor(descriptor);
        }
        if (file_.get() < 0) {
            createNamed();
        }
        if (destination.existingMode && fchmod(file_.get(), *destination.existingMode) != 0) {
            raiseSystemError(path_, errno);
        }
    }

    bool isNamed() const { return !name_.text.empty(); }
    const std::string& name() const { return name_.text; }
    // Put in place: the temporary name is no longer the file's.
    void release() { name_.release(); }

    // Every byte, a short write tried again for the rest, so that the reason of a failure (a full
    // disk, the file-size limit) comes from the write that failed.
    void write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t written = ::write(file_.get(), bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                raiseSystemError(path_, written < 0 ? errno : EIO);
            }
            bytes.remove_prefix(std::size_t(written));
        }
    }

    // On disk, and closed; an unnamed file gets its temporary name now. False, with nothing
    // named, when the system can link no unnamed file into a folder.
    bool complete() {
        if (fsync(file_.get()) != 0) {
            raiseSystemError(path_, errno);
        }
        if (!isNamed() && !linkUnnamed()) {
            return false;
        }
        if (file_.close() != 0 && errno != EINTR) {
            raiseSystemError(path_, errno);
        }
        return true;
    }

  private:
    void createNamed() {
        const int error = tryTemporaryNames([this](const std::string& name) {
            const EndingSignalsHeld held;
            const int descriptor =
                openat(folder_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            const int error = descriptor < 0 ? errno : 0;
            file_ = Descriptor(descriptor);
            if (error == 0) {
                name_.adopt(name);
            }
            return error;
        });
        if (error != 0) {
            raiseFolderError(destination_, path_, error);
        }
    }

    // Linking a descriptor by AT_EMPTY_PATH needs a capability on older kernels; its /proc entry
    // does not, where /proc is mounted. ENOENT from both: no unnamed file can be linked here.
    bool linkUnnamed() {
        const int descriptor = file_.get();
        const std::string entry = "/proc/self/fd/" + std::to_string(descriptor);
        const int error = tryTemporaryNames([&](const std::string& name) {
            const EndingSignalsHeld held;
            int error = 0;
            if (linkat(descriptor, "", folder_, name.c_str(), AT_EMPTY_PATH) != 0) {
                error = errno;
                if (error == ENOENT || error == EPERM) {
                    error = linkat(AT_FDCWD, entry.c_str(), folder_, name.c_str(),
                                   AT_SYMLINK_FOLLOW) == 0
                                ? 0
                                : errno;
                }
            }
            if (error == 0) {
                name_.adopt(name);
            }
            return error;
        });
        if (error == ENOENT) {
            return false;
        }
        if (error != 0) {
            raiseFolderError(destination_, path_, error);
        }
        return true;
    }

    // Removed when it goes, also when the file's constructor fails half-way, unless released;
    // recorded for the ending signals meanwhile.
    struct TemporaryName {
        // Room for any temporary name from the start: adopting one then allocates nothing, and
        // cannot fail once the file has the name.
        explicit TemporaryName(int inFolder) : folder(inFolder) { text.reserve(TemporaryNameRoom); }
        TemporaryName(const TemporaryName&) = delete;
        TemporaryName& operator=(const TemporaryName&) = delete;
        ~TemporaryName() {
            if (!text.empty()) {
                const EndingSignalsHeld held;
                unlinkat(folder, text.c_str(), 0);
                forgetTemporary();
            }
        }

        // Called with the ending signals held, just after the name was made.
        void adopt(const std::string& name) {
            text = name;
            recordTemporary(folder, text);
        }
        void release() {
            text.clear();
            forgetTemporary();
        }

        int folder;
        std::string text;
    };

    const Destination& destination_;
    int folder_;
    const std::string& path_;
    Descriptor file_;
    TemporaryName name_{folder_};
};

enum class Placing { Done, NameTaken, NameFree };

// Without renameat2 the entry is looked at just before it is renamed over: a small window
// remains, where the system leaves no other way.
Placing placeAfterLooking(const Destination& destination, NewFile& file, const std::string& path) {
    struct stat status {};
    const int folder = destination.folder.get();
    if (fstatat(folder, destination.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(status.st_mode)) {
        raiseFileError(path, notARegularFile());
    }
    if (renameat(folder, file.name().c_str(), folder, destination.name.c_str()) != 0) {
        raiseFolderError(destination, path, errno);
    }
    file.release();
    return Placing::Done;
}

// Puts the file in place only if nothing has taken the name.
Placing placeAsNew(const Destination& destination, NewFile& file, const std::string& path) {
    const int folder = destination.folder.get();
    if (renameat2(folder, file.name().c_str(), folder, destination.name.c_str(),
                  RENAME_NOREPLACE) == 0) {
        file.release();
        return Placing::Done;
    }
    if (errno == EEXIST) {
        return Placing::NameTaken;
    }
    if (renameUnsupported(errno)) {
        return placeAfterLooking(destination, file, path);
    }
    raiseFolderError(destination, path, errno);
}

// Swaps the file with what is at the name, then looks at what came out: a regular file is
// removed, anything else is swapped back and left as it was.
Placing placeReplacing(const Destination& destination, NewFile& file, const std::string& path) {
    const int folder = destination.folder.get();
    const char* name = destination.name.c_str();
    const char* temporary = file.name().c_str();
    if (renameat2(folder, temporary, folder, name, RENAME_EXCHANGE) != 0) {
        if (errno == ENOENT) {
            return Placing::NameFree;
        }
        if (renameUnsupported(errno)) {
            return placeAfterLooking(destination, file, path);
        }
        raiseFolderError(destination, path, errno);
    }
    struct stat status {};
    if (fstatat(folder, temporary, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode)) {
        const int removed = unlinkat(folder, temporary, 0);
        file.release();
        if (removed != 0) {
            raiseSystemError(path, errno);
        }
        return Placing::Done;
    }
    if (renameat2(folder, temporary, folder, name, RENAME_EXCHANGE) != 0) {
        // What came out stays under the temporary name rather than be removed.
        file.release();
        raiseSystemError(path, errno);
    }
    raiseFileError(path, notARegularFile());
}

// The entry may have come or gone since it was looked at; the other way is tried once then. An
// ending signal waits until the file is in place and its temporary name gone, or until what
// came out under that name is back where it was.
void place(const Destination& destination, NewFile& file, const std::string& path) {
    const EndingSignalsHeld held;
    const bool existed = destination.existingMode.has_value();
    Placing placing =
        existed ? placeReplacing(destination, file, path) : placeAsNew(destination, file, path);
    if (placing == Placing::NameFree) {
        placing = placeAsNew(destination, file, path);
    } else if (placing == Placing::NameTaken) {
        placing = placeReplacing(destination, file, path);
    }
    if (placing != Placing::Done) {
        raiseSystemError(path, placing == Placing::NameTaken ? EEXIST : ENOENT);
    }
}

void save(const Destination& destination, std::string_view bytes, const std::string& path) {
    const TemporaryRemovedOnSignals removedOnSignals;
    std::optional<NewFile> file;
    file.emplace(destination, NewFile::Kind::Unnamed, path);
    file->write(bytes);
    if (!file->complete()) {
        // No unnamed file can be linked into this folder: written again under a temporary name.
        file.emplace(destination, NewFile::Kind::Named, path);
        file->write(bytes);
        file->complete();
    }
    if (pictureFileSeam::beforeCommit != nullptr) {
        pictureFileSeam::beforeCommit(path);
    }
    place(destination, *file, path);
}

std::string pictureBytes(PictureFormat format, PixelSize size, CanvasColours colours,
                         const std::function<void(DrawingArea&)>& draw) {
    if (format == PictureFormat::Png) {
        Canvas canvas(size, 1, colours);
        draw(canvas);
        return pngBytes(canvas);
    }
    SvgPicture picture(size, colours);
    draw(picture);
    return picture.document();
}

bool endsWithIgnoringCase(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() &&
           std::equal(ending.begin(), ending.end(), text.end() - ending.size(),
                      [](char lower, char any) {
                          return lower == std::tolower(static_cast<unsigned char>(any));
                      });
}

} // namespace

std::optional<PictureFormat> pictureFormatFor(std::string_view path) {
    const auto slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (endsWithIgnoringCase(name, ".png")) {
        return PictureFormat::Png;
    }
    if (endsWithIgnoringCase(name, ".svg")) {
        return PictureFormat::Svg;
    }
    return std::nullopt;
}

void writePicture(const std::string& path, PictureFormat format, PixelSize size,
                  CanvasColours colours, const std::function<void(DrawingArea&)>& draw) {
    try {
        const Destination destination = destinationOf(path);
        // An SVG of no size would be written without complaint, and show nothing.
        if (size.isEmpty()) {
            raiseFileError(path, translated("the picture has no pixels"));
        }
        save(destination, pictureBytes(format, size, colours, draw), path);
    } catch (const std::bad_alloc&) {
        raiseOutOfMemory();
    }
}

void writeFileWhole(const std::string& path, std::string_view bytes) {
    try {
        save(destinationOf(path), bytes, path);
    } catch (const std::bad_alloc&) {
        raiseOutOfMemory();
    }
}

} // namespace platform
