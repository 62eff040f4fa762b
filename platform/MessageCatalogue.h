#pragma once

#include "platform/Translation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A compiled gettext catalogue (.mo) read by the program itself, for a C library that cannot read
// one: emscripten's musl maps the file into memory it then cannot read, and its dgettext fails
// on any catalogue. Its table is what translated() then looks the texts up in; the C library's
// gettext is used everywhere else.
class MessageCatalogue {
  public:
    // The catalogue in these bytes, or nothing where they are not a whole catalogue.
    static std::optional<MessageCatalogue> fromBytes(std::string bytes);

    // Its texts and their translations, sorted by the English bytes as translateBy() takes them,
    // pointing into the catalogue, which must outlive the table.
    std::vector<TranslationEntry> table() const;

  private:
    struct Entry {
        std::uint32_t original;
        std::uint32_t translation;
    };

    std::string bytes_;
    // Offsets into bytes_ of the NUL-terminated texts, in the originals' order (sorted).
    std::vector<Entry> entries_;
};

// The languages the locale asks for, in gettext's order: LANGUAGE's list, unless the locale is
// C, then LC_ALL, LC_MESSAGES or LANG, each as given, without its character set and without its
// territory ("ru_RU.UTF-8", "ru_RU", "ru").
std::vector<std::string> requestedLanguages();

} // namespace platform
