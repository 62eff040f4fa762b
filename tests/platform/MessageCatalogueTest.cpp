/*
 * Loads the compiled catalogue as raw bytes, parses it with MessageCatalogue::fromBytes and looks
 * texts up through the table given to translateBy; damaged copies of the same bytes must be
 * refused. A separate test derives the wanted languages from environment variables. Both the table
 * and the environment outlast a test, so each test that sets them clears them at its end.
 */
#include "platform/MessageCatalogue.h"
#include "platform/Translation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The program's own reader of compiled catalogues, held to the Russian catalogue the build
// compiles from translations/ru.po.
namespace {

// A file that cannot be opened gives an empty string, which the assertions in the callers then
// catch.
std::string russianCatalogueBytes() {
    std::ifstream file(std::string(PLOTGRAPH_LOCALE_FOLDER) + "/ru/LC_MESSAGES/plotgraph.mo",
                       std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(MessageCatalogue, GivesTranslatedEachTranslationOfTheCompiledCatalogueAndNothingElse) {
    const auto catalogue = platform::MessageCatalogue::fromBytes(russianCatalogueBytes());
    ASSERT_TRUE(catalogue);
    const auto table = catalogue->table();
    platform::translateBy(table);
    EXPECT_STREQ(platform::translated("Floating-point error: %s"),
                 "Ошибка вычислений с плавающей точкой: %s");
    EXPECT_STREQ(platform::translated("division by zero"), "деление на ноль");
    // The beginning of a known text is not a match: only the whole text finds its translation.
    EXPECT_STREQ(platform::translated("Floating-point error"), "Floating-point error");
    EXPECT_STREQ(platform::translated("no such text in any catalogue"),
                 "no such text in any catalogue");
    // Takes the table out again, so that later tests in this process get untranslated texts.
    platform::translateBy(std::nullopt);
}

TEST(MessageCatalogue, RefusesBytesThatAreNoWholeCatalogue) {
    const std::string whole = russianCatalogueBytes();
    ASSERT_GT(whole.size(), 100U);
    std::string wrongMagic = whole;
    wrongMagic[0] = 'x';
    std::string farOffset = whole;
    // Byte 14 belongs to the header's offset of the table of original texts; in a little-endian
    // file 0x7F there points over 8 million bytes in, far past the end.
    farOffset[14] = '\x7F';
    // 19 bytes end inside the header, one short of the translation table's offset; the cut of a
    // single byte loses only the end of the last text.
    for (const std::string& bytes :
         {std::string(), whole.substr(0, 19), whole.substr(0, whole.size() / 2),
          whole.substr(0, whole.size() - 1), wrongMagic, farOffset}) {
        EXPECT_FALSE(platform::MessageCatalogue::fromBytes(bytes)) << bytes.size() << " bytes";
    }
}

TEST(RequestedLanguages, FollowLanguageThenTheLocaleAsGettextDoes) {
    struct Case {
        const char* language;
        const char* all;
        const char* lang;
        std::vector<std::string> languages;
    };
    // LC_ALL outranks LANG, and LANGUAGE goes before both. A locale is tried whole, then without
    // its codeset, then without its territory. A C locale or none at all turns translation off,
    // even with LANGUAGE set to ru.
    const Case cases[] = {
        {"", "", "ru_RU.UTF-8", {"ru_RU.UTF-8", "ru_RU", "ru"}},
        {"", "ru_UA.UTF-8@euro", "en_GB.UTF-8", {"ru_UA.UTF-8", "ru_UA", "ru"}},
        {"de:ru", "", "en_US.UTF-8", {"de", "ru", "en_US.UTF-8", "en_US", "en"}},
        {"ru", "C", "ru_RU.UTF-8", {}},
        {"ru", "", "C.UTF-8", {}},
        {"", "", "", {}},
    };
    for (const Case& each : cases) {
        setenv("LANGUAGE", each.language, 1);
        setenv("LC_ALL", each.all, 1);
        // LC_MESSAGES ranks above LANG, so a value inherited from the shell would spoil the cases.
        unsetenv("LC_MESSAGES");
        setenv("LANG", each.lang, 1);
        EXPECT_EQ(platform::requestedLanguages(), each.languages)
            << each.language << " / " << each.all << " / " << each.lang;
    }
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    unsetenv("LANG");
}
