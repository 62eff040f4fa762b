/*
 * Checks the bytes of a compiled gettext catalogue and turns them into the sorted table that
 * translated() searches. fromBytes() validates the header, each text's bounds and the sort order
 * before it gives a catalogue, so table() can hand out pointers without checks. In
 * readTranslationsFrom(), requestedLanguages() sets the order in which folders are tried, and the
 * first catalogue that passes stays in static storage, because the table points into its bytes.
 */
#include "platform/MessageCatalogue.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

namespace platform {
namespace {

constexpr std::uint32_t magic = 0x950412DEU;
constexpr std::uint32_t swappedMagic = 0xDE120495U;

// The caller must have checked that four bytes follow the offset. They are copied out because the
// offset need not be aligned for a 32-bit read.
std::uint32_t wordAt(const std::string& bytes, std::size_t offset, bool swapped) {
    std::uint32_t word = 0;
    std::memcpy(&word, bytes.data() + offset, sizeof word);
    return swapped ? __builtin_bswap32(word) : word;
}

// Where the text of a table entry starts, if its length and its NUL fit in the bytes.
std::optional<std::uint32_t> textAt(const std::string& bytes, std::size_t entry, bool swapped) {
    // The first test keeps the unsigned subtraction in the second from wrapping round.
    if (entry > bytes.size() || bytes.size() - entry < 8) {
        return std::nullopt;
    }
    const std::uint32_t length = wordAt(bytes, entry, swapped);
    const std::uint32_t offset = wordAt(bytes, entry + 4, swapped);
    // Equality is refused too, to leave room for the NUL: in 100 bytes, a text at 90 may have
    // length 9, its NUL at 99, but not 10.
    if (offset > bytes.size() || bytes.size() - offset <= length || bytes[offset + length] != 0) {
        return std::nullopt;
    }
    return offset;
}

} // namespace

std::optional<MessageCatalogue> MessageCatalogue::fromBytes(std::string bytes) {
    if (bytes.size() < 20) {
        return std::nullopt;
    }
    const std::uint32_t first = wordAt(bytes, 0, false);
    if (first != magic && first != swappedMagic) {
        return std::nullopt;
    }
    // The first word was read unswapped, so the constant it matches tells whether every later word
    // needs its bytes reversed.
    const bool swapped = first == swappedMagic;
    const std::uint32_t count = wordAt(bytes, 8, swapped);
    const std::uint32_t originals = wordAt(bytes, 12, swapped);
    const std::uint32_t translations = wordAt(bytes, 16, swapped);
    // Each message takes 8 bytes in both tables, so 1600 bytes hold at most 100; this bounds the
    // reserve below by the input's real size.
    if (count > bytes.size() / 16) {
        return std::nullopt;
    }
    MessageCatalogue catalogue;
    catalogue.entries_.reserve(count);
    for (std::uint32_t index = 0; index < count; ++index) {
        const auto original = textAt(bytes, std::size_t{originals} + 8U * index, swapped);
        const auto translation = textAt(bytes, std::size_t{translations} + 8U * index, swapped);
        if (!original || !translation) {
            return std::nullopt;
        }
        catalogue.entries_.push_back({*original, *translation});
    }
    catalogue.bytes_ = std::move(bytes);
    const char* base = catalogue.bytes_.c_str();
    // translated() finds texts by binary search with strcmp, so the same comparison must hold
    // here. Equal neighbours pass.
    if (!std::is_sorted(catalogue.entries_.begin(), catalogue.entries_.end(),
                        [base](const Entry& left, const Entry& right) {
                            return std::strcmp(base + left.original, base + right.original) < 0;
                        })) {
        return std::nullopt;
    }
    return catalogue;
}

std::vector<TranslationEntry> MessageCatalogue::table() const {
    std::vector<TranslationEntry> entries;
    entries.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        entries.push_back({bytes_.c_str() + entry.original, bytes_.c_str() + entry.translation});
    }
    return entries;
}

std::vector<std::string> requestedLanguages() {
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string_view(value != nullptr ? value : "");
    };
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (!variable(name).empty()) {
            locale = variable(name);
            break;
        }
    }
    // Returns before LANGUAGE is read, so its list has no effect in these locales.
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.")) {
        return {};
    }
    std::vector<std::string_view> names;
    for (std::string_view list = variable("LANGUAGE"); !list.empty();) {
        const auto colon = list.find(':');
        names.push_back(list.substr(0, colon));
        // Without the test for npos, adding 1 would wrap to 0 and the last name would repeat for
        // ever.
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    names.push_back(locale);
    std::vector<std::string> languages;
    for (const std::string_view name : names) {
        const std::string_view withoutModifier = name.substr(0, name.find('@'));
        const std::string_view withoutCodeset =
            withoutModifier.substr(0, withoutModifier.find('.'));
        const std::string_view language = withoutCodeset.substr(0, withoutCodeset.find('_'));
        for (const std::string_view candidate : {withoutModifier, withoutCodeset, language}) {
            // A plain "de" yields three equal candidates, of which one is kept.
            if (!candidate.empty() &&
                std::find(languages.begin(), languages.end(), candidate) == languages.end()) {
                languages.emplace_back(candidate);
            }
        }
    }
    return languages;
}

#if PLOTGRAPH_OWN_CATALOGUE_READER

// The first language asked for that has a whole catalogue in the folder, as the table; none,
// English.
void readTranslationsFrom(const std::string& localeFolder) {
    static std::optional<MessageCatalogue> catalogue;
    static std::vector<TranslationEntry> table;
    // Detaches translated() from the old table before the bytes it points into are freed; if no
    // catalogue is found, this empty table stays and gives English.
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

#endif

} // namespace platform
