#include "platform/Translation.h"

// glibc's gettext, the standard Linux library for message catalogues: libintl is built into the
// C library, so the program links nothing more for it, and no toolkit. Where the C library cannot
// read a catalogue (PLOTGRAPH_OWN_CATALOGUE_READER), the program reads its own into the table
// that translated() takes its texts from (platform/MessageCatalogue.cpp).
#include <libintl.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace platform {
namespace {

std::optional<std::span<const TranslationEntry>> tableInUse;

} // namespace

void translateBy(std::optional<std::span<const TranslationEntry>> table) {
    tableInUse = table;
}

const char* translated(const char* text) {
    if (!tableInUse) {
        return dgettext(TextDomain, text);
    }
    const auto entry = std::lower_bound(tableInUse->begin(), tableInUse->end(), text,
                                        [](const TranslationEntry& entry, const char* english) {
                                            return std::strcmp(entry.english, english) < 0;
                                        });
    return entry != tableInUse->end() && std::strcmp(entry->english, text) == 0 ? entry->translation
                                                                                : text;
}

#if !PLOTGRAPH_OWN_CATALOGUE_READER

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
