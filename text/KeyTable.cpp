/*
 * Holds the window's keys in one constant table and answers lookups from it. keyRows() gives the
 * whole table in order, while keyRowOf() finds the one row that carries a given command.
 * singleKeys() works on the keys column of a row, cutting it into separate key names. Nothing here
 * changes at run time, so the calls may come in any order.
 */
#include "text/KeyTable.h"

#include "platform/Translation.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace text {
namespace {

using enum KeyScope;
using enum KeyCommand;

// A command other than None stands in one row only, since keyRowOf() returns the first match and
// would never reach a second. "Space" occurs in two rows, which the scope tells apart: it draws on
// the button and repeats the sample in the drawing area.
constexpr KeyRow Rows[] = {
    {"Tab", platform::translatable("Move the focus between the button and the drawing area"),
     Window, None},
    {"Space, Return, Enter", platform::translatable("Draw the graph, on the button"), Window, None},
    {"Ctrl+C", platform::translatable("Copy the picture"), Window, Copy},
    {"Ctrl+Shift+C", platform::translatable("Copy the drawn samples as a table of values"), Window,
     CopyValues},
    {"Ctrl+S", platform::translatable("Save the picture as a file"), Window, Save},
    {"Ctrl+P", platform::translatable("Print the picture"), Window, Print},
    {"Ctrl+Shift+P", platform::translatable("Print the picture to a PDF file"), Window,
     PrintToFile},
    {"Left, Right", platform::translatable("Previous or next sample"), DrawingArea, None},
    {"Page Up, Page Down", platform::translatable("100 samples back or on"), DrawingArea, None},
    {"Home, End", platform::translatable("First or last sample"), DrawingArea, None},
    {"Ctrl+], Ctrl+[", platform::translatable("Highest or lowest sample"), DrawingArea, None},
    {"], [", platform::translatable("Next or previous local maximum"), DrawingArea, None},
    {"Shift+], Shift+[", platform::translatable("Next or previous local minimum"), DrawingArea,
     None},
    {"Shift+End, Shift+Home",
     platform::translatable("Play from here to the right or left edge; any key stops"), DrawingArea,
     None},
    {"Space", platform::translatable("The current sample's tone and readout again"), DrawingArea,
     None},
    {"Q, E", platform::translatable("Play slower or faster"), DrawingArea, None},
    {"S", platform::translatable("Summary of the curve"), DrawingArea, None},
    {"X, Y", platform::translatable("The x or the y axis: its range, its ticks and what it shows"),
     DrawingArea, None},
    {"H", platform::translatable("Hear the whole curve"), DrawingArea, HearCurve},
    {"Z", platform::translatable("Show or hide the loupe"), DrawingArea, Loupe},
    {"+, -", platform::translatable("Loupe larger or smaller"), DrawingArea, None},
    {"Escape", platform::translatable("Stop playing, hide the loupe or leave the trace"),
     DrawingArea, None},
    {"F1", platform::translatable("This list of keys"), DrawingArea, None},
};

} // namespace

std::span<const KeyRow> keyRows() {
    return Rows;
}

const KeyRow& keyRowOf(KeyCommand command) {
    // The search stops at the first row with the command, or at the end of the table if there is
    // none.
    const auto row = std::find_if(std::begin(Rows), std::end(Rows),
                                  [command](const KeyRow& row) { return row.command == command; });
    // None needs its own test: many rows carry it, so the search would succeed and return the
    // "Tab" row.
    if (command == None || row == std::end(Rows)) {
        throw std::logic_error("no key for this command");
    }
    return *row;
}

// A key named ", " itself would need a table of its own; the comma is no key of this window.
std::vector<std::string> singleKeys(std::string_view keys) {
    std::vector<std::string> single;
    // For "Left, Right" the first pass finds the comma at 4 and takes "Left"; the next starts at
    // 6, finds no comma and takes "Right". An empty text gives one empty key.
    for (std::size_t start = 0;;) {
        const std::size_t comma = keys.find(", ", start);
        // Without a further comma the length is npos less start, still at least what remains, and
        // substr cuts it to the end of the text.
        single.emplace_back(keys.substr(start, comma - start));
        if (comma == std::string_view::npos) {
            return single;
        }
        start = comma + 2;
    }
}

} // namespace text
