/*
 * Finds the running program's folder through Linux's /proc/self/exe link, with failure returned as
 * an empty optional.
 */
#include "app/ProgramFolder.h"

#include "platform/MessagePattern.h"
#include "platform/Translation.h"

#include <filesystem>
#include <system_error>

namespace app {

std::optional<std::string> programFolder(std::string& problem) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        problem = platform::filledIn(
            platform::translated("cannot find the program's own folder: %s"), {error.message()});
        return std::nullopt;
    }
    // A target of /opt/demo/bin/tool gives /opt/demo/bin, without a trailing slash.
    return program.parent_path().string();
}

} // namespace app
