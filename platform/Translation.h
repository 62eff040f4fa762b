#pragma once

#include <optional>
#include <span>
#include <string>

namespace platform {

// The gettext domain of the program's own texts, the window's among them: the catalogue is
// plotgraph.mo. The program binds it before it loads its window module, which shares it, as
// both share the C library's settings.
inline constexpr const char* TextDomain = "plotgraph";

// The text in the language the locale's LC_MESSAGES asks for, in UTF-8, where the program's
// catalogue has it; else the text as given, in English. xgettext finds the texts to translate by
// this name (--keyword=translated), so it is only ever given a string literal.
const char* translated(const char* text);

// The text as it is, marked for the catalogue (xgettext's --keyword=translatable) where it is
// kept, in a table, to be given to translated() where it is shown.
constexpr const char* translatable(const char* text) {
    return text;
}

// Takes the program's catalogues from localeFolder (localeFolder/ru/LC_MESSAGES/plotgraph.mo),
// and has them in UTF-8 whatever character set the locale has, as every other text of the
// program is. Throws std::bad_alloc when the C library cannot keep the setting.
void readTranslationsFrom(const std::string& localeFolder);

// One text of a catalogue and its translation, both in UTF-8.
struct TranslationEntry {
    const char* english;
    const char* translation;
};

// From now on translated() takes its texts from the table, sorted by their English bytes, where
// the C library's catalogues cannot be read (a web page has none); an empty table gives English.
// Nothing (the default) goes back to the C library's catalogues.
void translateBy(std::optional<std::span<const TranslationEntry>> table);

} // namespace platform
