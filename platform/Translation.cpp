#include "platform/Translation.h"

// glibc's gettext, the standard Linux library for message catalogues: libintl is built into the
// C library, so the program links nothing more for it, and no toolkit.
#include <libintl.h>

#include <new>

namespace platform {

const char* translated(const char* text) {
    return dgettext(TextDomain, text);
}

void readTranslationsFrom(const std::string& localeFolder) {
    // Both fail only when the C library cannot allocate the setting's copy: memory ran out, as
    // the boundary that called will say.
    if (bindtextdomain(TextDomain, localeFolder.c_str()) == nullptr ||
        bind_textdomain_codeset(TextDomain, "UTF-8") == nullptr) {
        throw std::bad_alloc();
    }
}

} // namespace platform
