#include "files/Destination.h"

#include "files/PathWalk.h"
#include "files/WriteErrors.h"
#include "platform/MessagePattern.h"
#include "platform/Translation.h"
#include "text/QuotedText.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>

namespace files {
namespace {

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

} // namespace

Destination destinationOf(const std::string& path) {
    if (path.empty()) {
        raiseSystemError(path, ENOENT);
    }
    LinkWalk links;
    auto [folderPath, name] = splitPath(path);
    Destination destination{
        openFolder(AT_FDCWD, folderPath, path, links), folderPath, std::move(name), {}};
    for (;;) {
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
            destination.existing = status;
            return destination;
        }
        if (!S_ISLNK(status.st_mode)) {
            raiseFileError(path, notARegularFile());
        }
        links.follow(status, destination.folder.get(), path);
        const auto target = linkTarget(destination.folder.get(), destination.name, path);
        if (!target) {
            // No longer a link: looked at again for what it is now.
            continue;
        }
        auto [targetFolder, targetName] = splitPath(*target);
        destination.folder = openFolder(destination.folder.get(), targetFolder, path, links);
        destination.folderPath = joinedFolder(destination.folderPath, targetFolder);
        destination.name = std::move(targetName);
    }
}

// A folder removed meanwhile makes the system say "Operation not permitted" or "No such file or
// directory", and "Permission denied" does not say that it is the folder, not the file, that may
// not be written.
void raiseFolderError(const Destination& destination, const std::string& path, int error) {
    struct stat status {};
    if (fstat(destination.folder.get(), &status) == 0 && status.st_nlink == 0) {
        raiseFileError(path,
                       platform::filledIn(platform::translated("the folder %s no longer exists"),
                                          {text::quoted(destination.folderPath)}));
    }
    if (error == EACCES) {
        raiseFileError(path,
                       platform::filledIn(platform::translated("the folder %s is not writable"),
                                          {text::quoted(destination.folderPath)}));
    }
    raiseSystemError(path, error);
}

std::string pathInFolder(const Destination& destination, const std::string& name) {
    return joinedFolder(destination.folderPath, name);
}

} // namespace files
