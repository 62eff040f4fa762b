#pragma once

#include "app/Invocation.h"

#include <string>
#include <vector>

namespace app {

// One option as the command line gave it.
struct GivenOption {
    Invocation::Mode mode;
    // The value of an option that takes one, else empty.
    std::string value;
};

// The words of a command line sorted by what they are, before any is judged.
struct OptionWords {
    // The known options in the order given, repeats included.
    std::vector<GivenOption> options;
    // The options the program does not know, as given, dashes and all, without a value.
    std::vector<std::string> unknownNames;
    // The words that are no option, in order, also those after "--".
    std::vector<std::string> otherArguments;
    // A value missing after an option that takes one, or given to an option that takes none.
    std::string valueProblem;
};

// Sorts the arguments (the program's name first). One dash reads as two, so -help is --help, and
// -h is --h; an option is known only by its whole name, never by an abbreviation.
OptionWords readOptionWords(const std::vector<std::string>& arguments);

} // namespace app
