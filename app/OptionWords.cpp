#include "app/OptionWords.h"

#include "platform/MessagePattern.h"
#include "platform/QuotedText.h"
#include "platform/Translation.h"

#include <getopt.h>

#include <algorithm>
#include <string_view>

namespace {

struct KnownOption {
    const char* name;
    Invocation::Mode mode;
    // no_argument or required_argument, as getopt_long reads them.
    int value;
};

// Every name the program knows; h is a name of its own, as the program has always read --h.
constexpr KnownOption knownOptions[] = {
    {"h", Invocation::Mode::Help, no_argument},
    {"help", Invocation::Mode::Help, no_argument},
    {"version", Invocation::Mode::Version, no_argument},
    {"calls", Invocation::Mode::Calls, no_argument},
    {"render", Invocation::Mode::Render, required_argument},
};

// What getopt_long_only returns for a known option: anything but 1 (a word that is no option),
// '?' (a failure) and -1 (the end).
constexpr int optionFound = 256;

std::vector<option> getoptTable() {
    std::vector<option> table;
    for (const auto& known : knownOptions) {
        table.push_back({known.name, known.value, nullptr, optionFound});
    }
    table.push_back({nullptr, 0, nullptr, 0});
    return table;
}

const KnownOption* knownOption(std::string_view name) {
    const auto* found =
        std::find_if(std::begin(knownOptions), std::end(knownOptions),
                     [name](const KnownOption& known) { return known.name == name; });
    return found == std::end(knownOptions) ? nullptr : found;
}

// The option's name in its word: past the dashes and before any '='.
std::string_view nameIn(std::string_view word) {
    word.remove_prefix(word.starts_with("--") ? 2 : 1);
    return word.substr(0, word.find('='));
}

// Files the option word that getopt has just read, with its value or its failure. Returns false
// for a name that is not known whole, whatever getopt made of it: getopt accepts abbreviations.
bool fileOptionWord(std::string_view word, int found, const char* value, OptionWords& words) {
    const std::string_view name = nameIn(word);
    const KnownOption* known = knownOption(name);
    if (known == nullptr) {
        // Named as the user typed it, dashes and all, without any value.
        words.unknownNames.emplace_back(word.substr(0, word.find('=')));
        return false;
    }
    if (found == optionFound) {
        words.options.push_back({known->mode, known->value == required_argument ? value : ""});
    } else if (known->value == required_argument) {
        words.valueProblem = platform::filledIn(platform::translated("Missing value after %s."),
                                                {platform::quoted(word)});
    } else {
        words.valueProblem = platform::filledIn(platform::translated("Unexpected value after %s."),
                                                {platform::quoted(word.substr(0, word.find('=')))});
    }
    return true;
}

} // namespace

OptionWords readOptionWords(const std::vector<std::string>& arguments) {
    // getopt takes writable words; it is given copies so that the caller's stay as they are.
    std::vector<std::string> copies(arguments);
    std::vector<char*> argv;
    for (auto& copy : copies) {
        argv.push_back(copy.data());
    }
    argv.push_back(nullptr);
    const int argc = static_cast<int>(copies.size());
    const auto table = getoptTable();
    OptionWords words;
    // The messages are the program's own. A leading '-' in the option string returns the other
    // arguments in place, whatever POSIXLY_CORRECT says, and 0 restarts the scan from the first
    // argument, also after an earlier scan in this process.
    opterr = 0;
    optind = 0;
    for (;;) {
        const int wordIndex = std::max(optind, 1);
        const int found = getopt_long_only(argc, argv.data(), "-", table.data(), nullptr);
        if (found == -1) {
            break;
        }
        if (found == 1) {
            words.otherArguments.emplace_back(optarg);
        } else if (!fileOptionWord(arguments[wordIndex], found, optarg, words)) {
            // An abbreviation may have taken the next word as its value; that word is read anew.
            optind = wordIndex + 1;
        }
    }
    for (int index = optind; index < argc; ++index) {
        words.otherArguments.push_back(arguments[index]);
    }
    return words;
}
