#pragma once

#include "files/Descriptor.h"

#include <optional>
#include <string>

#include <sys/stat.h>

namespace files {

// The links followed on the way to one file, all under the same rules: no more than the kernel
// follows in one path, and none that the protected-links rule forbids.
class LinkWalk {
  public:
    // Allows following the link found in the folder, or raises the error for path: ELOOP past the
    // kernel's count, EACCES where the protected-links rule says no.
    void follow(const struct stat& link, int folder, const std::string& path);

  private:
    int followed_ = 0;
};

// The target of the link name in the folder; nothing when the name is no longer a link or no
// longer there, as another program changed it since it was looked at: then it is looked at again.
std::optional<std::string> linkTarget(int folder, const std::string& name, const std::string& path);

// Opens the folder at folderPath, relative to base, one component at a time, so that every link
// on the way is followed under the walk's rules, not only the last one. Errors are raised for
// path.
Descriptor openFolder(int base, const std::string& folderPath, const std::string& path,
                      LinkWalk& links);

} // namespace files
