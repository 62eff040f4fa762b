#include "platform/Translation.h"

#include "platform/MessageCatalogue.h"

// glibc's gettext, the standard Linux library for message catalogues: libintl is built into the
// C library, so the program links nothing more for it, and no toolkit. Where the C library cannot
// read a catalogue (PLOTGRAPH_OWN_CATALOGUE_READER), the program reads its own into the table
// that translated() takes its texts from.
#include <libintl.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <vector>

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

#if PLOTGRAPH_OWN_CATALOGUE_READER

// The first language asked for that has a whole catalogue in the folder, as the table; none,
// English.
void readTranslationsFrom(const std::string& localeFolder) {
    static std::optional<MessageCatalogue> catalogue;
    static std::vector<TranslationEntry> table;
    translateBy(std::span<const TranslationEntry>());
    catalogue.reset();
    for (const std::string& language : requestedLanguages()) {
        std::ifstream file(localeFolder + "/" + language + "/LC_MESSAGES/" + TextDomain + ".mo",
                           std::ios::binary);
        if (!file) {
            continue;
        }
        std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        catalogue = MessageCatalogue::fromBytes(std::move(bytes));
        if (catalogue) {
            table = catalogue->table();
            translateBy(table);
            return;
        }
    }
}

#else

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
