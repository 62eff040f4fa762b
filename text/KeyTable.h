#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace text {

// Where a key works: anywhere in the window, or while the drawing area has the focus.
enum class KeyScope { Window, DrawingArea };

// The keys the window binds as shortcuts of its actions; the others it reads from its events.
enum class KeyCommand { None, Copy, CopyValues, Save, Print, PrintToFile, HearCurve, Loupe };

// One row of the window's keys: the keys as Qt's portable text names them (several split by ", ",
// the same as a keyboard has them in every language) and what they do, marked for the catalogue.
struct KeyRow {
    const char* keys;
    const char* action;
    KeyScope scope;
    KeyCommand command;
};

// Every key of the window and its drawing area, in the order a list of them shows: the one table
// the window's shortcuts, its list of keys (F1), the manual page and the keys' document follow.
// It has no toolkit, so that every face of the program reads the same keys.
std::span<const KeyRow> keyRows();

// The row of a command the window binds; there is one for each but None.
const KeyRow& keyRowOf(KeyCommand command);

// The single keys of a row, "Page Up, Page Down" giving "Page Up" and "Page Down".
std::vector<std::string> singleKeys(std::string_view keys);

} // namespace text
