#include "app/UserLocale.h"

#include "app/ProgramFolder.h"
#include "platform/Translation.h"

#include <sys/stat.h>

#include <clocale>
#include <string>

namespace app {

namespace {

bool isFolder(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Where the catalogues are: in the folder "locale" beside the program in the build tree, else
// where the package installs them relative to the program's folder. A folder it must be: an
// installed program's neighbour of that name is the C library's program locale(1).
std::string localeFolder(const std::string& programFolder) {
    const std::string beside = programFolder + "/locale";
    if (isFolder(beside)) {
        return beside;
    }
    return programFolder + "/" PLOTGRAPH_LOCALE_DIR_FROM_BINDIR;
}

} // namespace

void adoptUserLocale() {
    // A locale the system does not have leaves the program in the C locale, in English, as it
    // leaves every program. The numbers do not change with the locale: every number the program
    // writes, in the call listing, the SVG and the messages, is made by std::to_chars or by
    // std::to_string of an integer, which never read it.
    std::setlocale(LC_ALL, "");
    std::string problem;
    const auto folder = programFolder(problem);
    // Without its own folder the program opens no window either, and says why when it tries;
    // until then gettext looks for the catalogues in the system's own folder.
    if (folder) {
        platform::readTranslationsFrom(localeFolder(*folder));
    }
}

} // namespace app
