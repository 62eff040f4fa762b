#include "text/KeyTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using text::KeyScope;

// A list of keys as a page gives it: where they work, and the keys of one entry.
using KeyList = std::vector<std::pair<KeyScope, std::string>>;

KeyList tableKeys() {
    KeyList keys;
    for (const text::KeyRow& row : text::keyRows()) {
        keys.emplace_back(row.scope, row.keys);
    }
    return keys;
}

std::vector<std::string> linesOf(const char* path) {
    std::ifstream file(path);
    EXPECT_TRUE(file) << "cannot read " << path;
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

// What a heading starts: a list of keys of a scope, or something else.
struct Heading {
    bool listsKeys = false;
    KeyScope scope = KeyScope::Window;
};

Heading headingOf(const std::string& line, const std::string& window, const std::string& area) {
    if (line.starts_with(window)) {
        return {true, KeyScope::Window};
    }
    if (line.starts_with(area)) {
        return {true, KeyScope::DrawingArea};
    }
    return {};
}

// The first cells of the tables under "## Anywhere in the window" and "## On the drawing area".
KeyList documentKeys(const std::vector<std::string>& lines) {
    KeyList keys;
    Heading heading;
    for (const std::string& line : lines) {
        if (line.starts_with("## ")) {
            heading = headingOf(line, "## Anywhere", "## On the drawing area");
        } else if (heading.listsKeys && line.starts_with("| ") && !line.starts_with("| Key |") &&
                   !line.starts_with("| ---")) {
            keys.emplace_back(heading.scope, line.substr(2, line.find(" |") - 2));
        }
    }
    return keys;
}

// The words of a macro line, "BR "Page Up" ", " "Page Down"" giving the keys "Page Up, Page Down":
// quoted or bare arguments, the separators between them dropped, \- read as the dash it prints.
std::string manualTag(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, inWord = false;
    for (std::size_t at = line.find(' '); at != std::string::npos && at < line.size(); ++at) {
        const char c = line[at];
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (c == ' ' && !quoted) {
            if (inWord) {
                words.push_back(std::exchange(word, {}));
            }
            inWord = false;
        } else if (c == '\\' && at + 1 < line.size() && line[at + 1] == '-') {
            word += '-';
            inWord = true;
            ++at;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) {
        words.push_back(word);
    }
    std::string keys;
    for (const std::string& each : words) {
        if (each != ", ") {
            keys += (keys.empty() ? "" : ", ") + each;
        }
    }
    return keys;
}

// The tags of the entries under ".SH KEYS", by its two subsections.
KeyList manualKeys(const std::vector<std::string>& lines) {
    KeyList keys;
    Heading heading;
    bool inKeys = false;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::string& line = lines[index];
        if (line.starts_with(".SH")) {
            inKeys = line == ".SH KEYS";
            heading = {};
        } else if (inKeys && line.starts_with(".SS")) {
            heading = headingOf(line, ".SS Anywhere", ".SS On the drawing area");
        } else if (heading.listsKeys && line == ".TP" && index + 1 < lines.size()) {
            keys.emplace_back(heading.scope, manualTag(lines[index + 1]));
        }
    }
    return keys;
}

TEST(TheKeysDocument, ListsTheTablesKeysInItsOrderWhereEachWorks) {
    const KeyList listed = documentKeys(linesOf(PLOTGRAPH_KEYS_DOCUMENT));
    EXPECT_EQ(listed, tableKeys());
}

TEST(TheManualPage, ListsTheTablesKeysInItsOrderWhereEachWorks) {
    const KeyList listed = manualKeys(linesOf(PLOTGRAPH_MANUAL_PAGE));
    EXPECT_EQ(listed, tableKeys());
}

TEST(TheKeyTable, GivesEveryCommandOneRowAndEveryRowAnAction) {
    using enum text::KeyCommand;
    for (const auto command : {Copy, CopyValues, Save, Print, PrintToFile, HearCurve, Loupe}) {
        int rows = 0;
        for (const text::KeyRow& row : text::keyRows()) {
            rows += row.command == command ? 1 : 0;
        }
        EXPECT_EQ(rows, 1) << int(command);
        EXPECT_EQ(text::keyRowOf(command).command, command);
    }
    EXPECT_THROW(text::keyRowOf(None), std::logic_error);
    for (const text::KeyRow& row : text::keyRows()) {
        EXPECT_NE(std::string(row.action), "") << row.keys;
    }
}

TEST(SingleKeys, SplitARowAtItsSeparatorsOnly) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"F1", {"F1"}},
        {"Page Up, Page Down", {"Page Up", "Page Down"}},
        {"Ctrl+], Ctrl+[", {"Ctrl+]", "Ctrl+["}},
        {"+, -", {"+", "-"}},
        {"Space, Return, Enter", {"Space", "Return", "Enter"}},
    };
    for (const auto& [keys, expected] : cases) {
        EXPECT_EQ(text::singleKeys(keys), expected) << keys;
    }
}

} // namespace
