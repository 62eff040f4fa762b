#include "platform/Translation.h"

#include "platform/RuntimeError.h"

// glibc's gettext, the standard Linux library for message catalogues: libintl is built into the
// C library, so the program links nothing more for it, and no toolkit.
#include <libintl.h>

namespace platform {

const char* translated(const char* text) {
    return dgettext(TextDomain, text);
}

void readTranslationsFrom(const std::string& localeFolder) {
    // Both fail only when the C library cannot allocate the setting's copy.
    if (bindtextdomain(TextDomain, localeFolder.c_str()) == nullptr ||
        bind_textdomain_codeset(TextDomain, "UTF-8") == nullptr) {
        raiseOutOfMemory();
    }
}

} // namespace platform
