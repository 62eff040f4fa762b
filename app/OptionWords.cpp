#include "app/OptionWords.h"

#include "platform/MessagePattern.h"
#include "platform/Translation.h"
#include "text/QuotedText.h"

#include <algorithm>
#include <string_view>

namespace app {

// The words are read by a loop of our own rather than by getopt: the program reads one dash as
// two and knows an option only by its whole name, which no getopt variant does as it stands
// (getopt_long wants two dashes, getopt_long_only accepts abbreviations).

namespace {

struct KnownOption {
    std::string_view name;
    Invocation::Mode mode;
    bool takesValue;
};

// Every name the program knows; h is a name of its own, as the program has always read --h.
constexpr KnownOption knownOptions[] = {
    {"h", Invocation::Mode::Help, false},          {"help", Invocation::Mode::Help, false},
    {"version", Invocation::Mode::Version, false}, {"calls", Invocation::Mode::Calls, false},
    {"render", Invocation::Mode::Render, true},
};

const KnownOption* knownOption(std::string_view name) {
    const auto* found =
        std::find_if(std::begin(knownOptions), std::end(knownOptions),
                     [name](const KnownOption& known) { return known.name == name; });
    return found == std::end(knownOptions) ? nullptr : found;
}

// An option word starts with a dash and has more after it; "-" alone is an argument.
bool isOptionWord(std::string_view word) {
    return word.size() > 1 && word.front() == '-';
}

// Files the option word at index, with the value it takes from the next word if it needs one.
// Returns the index of the last word it used.
std::size_t fileOptionWord(const std::vector<std::string>& arguments, std::size_t index,
                           OptionWords& words) {
    const std::string_view word = arguments[index];
    const std::string_view dashes = word.substr(0, word.starts_with("--") ? 2 : 1);
    const std::string_view nameAndValue = word.substr(dashes.size());
    const std::size_t equals = nameAndValue.find('=');
    const std::string_view name = nameAndValue.substr(0, equals);
    const KnownOption* known = knownOption(name);
    if (known == nullptr) {
        // Named as the user typed it, dashes and all, without any value.
        words.unknownNames.emplace_back(word.substr(0, dashes.size() + name.size()));
        return index;
    }
    const bool valueInWord = equals != std::string_view::npos;
    if (!known->takesValue) {
        if (valueInWord) {
            words.valueProblem =
                platform::filledIn(platform::translated("Unexpected value after %s."),
                                   {text::quoted(word.substr(0, dashes.size() + equals))});
        } else {
            words.options.push_back({known->mode, ""});
        }
        return index;
    }
    if (valueInWord) {
        words.options.push_back({known->mode, std::string(nameAndValue.substr(equals + 1))});
        return index;
    }
    if (index + 1 == arguments.size()) {
        words.valueProblem = platform::filledIn(platform::translated("Missing value after %s."),
                                                {text::quoted(word)});
        return index;
    }
    // The next word is the value, whatever it looks like.
    words.options.push_back({known->mode, arguments[index + 1]});
    return index + 1;
}

} // namespace

OptionWords readOptionWords(const std::vector<std::string>& arguments) {
    OptionWords words;
    std::size_t index = 1;
    for (; index < arguments.size() && arguments[index] != "--"; ++index) {
        if (isOptionWord(arguments[index])) {
            index = fileOptionWord(arguments, index, words);
        } else {
            words.otherArguments.push_back(arguments[index]);
        }
    }
    // Past "--" every word is an argument.
    for (++index; index < arguments.size(); ++index) {
        words.otherArguments.push_back(arguments[index]);
    }
    return words;
}

} // namespace app
