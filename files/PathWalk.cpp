#include "files/PathWalk.h"

#include "files/WriteErrors.h"

#include <cerrno>
#include <climits>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

// The kernel resolves a path's folder part by itself and follows every link in it; the walk below
// does that one component at a time instead, because the kernel applies its protected-links rule
// only where the machine's setting asks for it. openat2's RESOLVE_NO_SYMLINKS would refuse the
// links rather than follow the allowed ones, so the walk is the program's own.

namespace files {
namespace {

// As many links as the kernel follows in one path before it gives up with ELOOP.
constexpr int MostLinksFollowed = 40;

// The kernel's protected_symlinks rule, kept whatever the machine's setting: a link in a sticky
// folder that anyone may write to is followed only for its owner or the folder's, so that nobody
// can plant one in the shared temporary folder to make the program overwrite another user's file
// or write into another user's folder.
bool mayFollow(const struct stat& link, int folder, const std::string& path) {
    struct stat status {};
    if (fstat(folder, &status) != 0) {
        raiseSystemError(path, errno);
    }
    const bool shared = (status.st_mode & S_ISVTX) != 0 && (status.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == geteuid() || link.st_uid == status.st_uid;
}

// The components of a path still to walk, the next one last, so that a link's target can be put
// in front of the rest.
using Components = std::vector<std::string>;

void putInFront(Components& pending, const std::string& path) {
    std::size_t end = path.size();
    while (end > 0) {
        const auto slash = path.rfind('/', end - 1);
        const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
        if (end > start) {
            pending.push_back(path.substr(start, end - start));
        }
        end = slash == std::string::npos ? 0 : slash;
    }
}

Descriptor openOrRaise(int base, const char* name, const std::string& path) {
    const int descriptor = openat(base, name, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        raiseSystemError(path, errno);
    }
    return Descriptor(descriptor);
}

// What to walk instead of the component name of the folder, which is not a folder: the target
// when it is a link, the name itself when it has changed since it was opened and is looked at
// again. Raises the error when it is neither.
std::string inTheWay(int folder, const std::string& name, const std::string& path, int error,
                     LinkWalk& links) {
    struct stat status {};
    if (error != ENOTDIR || fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        raiseSystemError(path, error);
    }
    if (!S_ISLNK(status.st_mode) && !S_ISDIR(status.st_mode)) {
        raiseSystemError(path, ENOTDIR);
    }
    // A name looked at again counts as a link followed, so that one that keeps changing cannot
    // hold the walk for ever.
    links.follow(status, folder, path);
    return S_ISLNK(status.st_mode) ? linkTarget(folder, name, path).value_or(name) : name;
}

} // namespace

void LinkWalk::follow(const struct stat& link, int folder, const std::string& path) {
    if (followed_ == MostLinksFollowed) {
        raiseSystemError(path, ELOOP);
    }
    if (!mayFollow(link, folder, path)) {
        raiseSystemError(path, EACCES);
    }
    ++followed_;
}

std::optional<std::string> linkTarget(int folder, const std::string& name,
                                      const std::string& path) {
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlinkat(folder, name.c_str(), target.data(), target.size());
    if (length < 0 && (errno == EINVAL || errno == ENOENT)) {
        return std::nullopt;
    }
    if (length < 0) {
        raiseSystemError(path, errno);
    }
    if (std::size_t(length) == target.size()) {
        raiseSystemError(path, ENAMETOOLONG);
    }
    target.resize(std::size_t(length));
    return target;
}

Descriptor openFolder(int base, const std::string& folderPath, const std::string& path,
                      LinkWalk& links) {
    Components pending;
    putInFront(pending, folderPath);
    Descriptor folder = openOrRaise(base, folderPath.starts_with('/') ? "/" : ".", path);
    while (!pending.empty()) {
        const std::string name = std::move(pending.back());
        pending.pop_back();
        if (name == ".") {
            continue;
        }
        const int next =
            openat(folder.get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next >= 0) {
            folder = Descriptor(next);
            continue;
        }
        const std::string instead = inTheWay(folder.get(), name, path, errno, links);
        if (instead.starts_with('/')) {
            folder = openOrRaise(AT_FDCWD, "/", path);
        }
        putInFront(pending, instead);
    }
    return folder;
}

} // namespace files
