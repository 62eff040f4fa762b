#pragma once

#include <span>

namespace text {

// One line of the list of keys that F1 shows, in the window and on the web page alike.
struct KeyRow {
    // The keys' names, as a keyboard has them in every language.
    const char* keys;
    // What they do, in English, to be given to translated() where it is shown.
    const char* action;
};

// Every key of the window and its drawing area, in the order the list shows them.
std::span<const KeyRow> keyRows();

} // namespace text
