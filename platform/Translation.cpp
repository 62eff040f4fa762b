#include "platform/Translation.h"

#include "platform/MessageCatalogue.h"

// glibc's gettext, the standard Linux library for message catalogues: libintl is built into the
// C library, so the program links nothing more for it, and no toolkit. Where the C library cannot
// read a catalogue (PLOTGRAPH_OWN_CATALOGUE_READER), the program reads its own.
#include <libintl.h>

#include <fstream>
#include <iterator>
#include <new>
#include <optional>

namespace platform {

#if PLOTGRAPH_OWN_CATALOGUE_READER

namespace {

std::optional<MessageCatalogue>& ownCatalogue() {
    static std::optional<MessageCatalogue> catalogue;
    return catalogue;
}

} // namespace

const char* translated(const char* text) {
    const auto& catalogue = ownCatalogue();
    const char* translation = catalogue ? catalogue->translationOf(text) : nullptr;
    return translation != nullptr ? translation : text;
}

// The first language asked for that has a whole catalogue in the folder; none, English.
void readTranslationsFrom(const std::string& localeFolder) {
    ownCatalogue().reset();
    for (const std::string& language : requestedLanguages()) {
        std::ifstream file(localeFolder + "/" + language + "/LC_MESSAGES/" + TextDomain + ".mo",
                           std::ios::binary);
        if (!file) {
            continue;
        }
        std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        if (auto catalogue = MessageCatalogue::fromBytes(std::move(bytes))) {
            ownCatalogue() = std::move(catalogue);
            return;
        }
    }
}

#else

const char* translated(const char* text) {
    return dgettext(TextDomain, text);
}

void readTranslationsFrom(const std::string& localeFolder) {
    // Both fail only when the C library cannot allocate the setting's copy: memory ran out, as
    // the boundary that called will say. musl keeps no setting of the codeset, its catalogues
    // being UTF-8 always, and answers nothing for it.
    if (bindtextdomain(TextDomain, localeFolder.c_str()) == nullptr) {
        throw std::bad_alloc();
    }
#if defined(__GLIBC__)
    if (bind_textdomain_codeset(TextDomain, "UTF-8") == nullptr) {
        throw std::bad_alloc();
    }
#else
    bind_textdomain_codeset(TextDomain, "UTF-8");
#endif
}

#endif

} // namespace platform
