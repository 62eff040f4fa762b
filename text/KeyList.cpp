/*
 * Keeps the list of keys as a constant table of key names beside their English descriptions, and
 * hands it out as a read-only view.
 */
#include "text/KeyList.h"

#include "platform/Translation.h"

namespace text {
namespace {

// Keys that share a row are parted by ", " and the action names their effects in the same order:
// "Left, Right" goes with "Previous or next sample". Swapping one side alone would describe the
// keys the wrong way round.
constexpr KeyRow Rows[] = {
    {"Tab", platform::translatable("Move the focus between the button and the drawing area")},
    {"Return, Space", platform::translatable("Draw the graph, on the button")},
    {"Ctrl+C", platform::translatable("Copy the picture")},
    {"Ctrl+Shift+C", platform::translatable("Copy the drawn samples as a table of values")},
    {"Ctrl+S", platform::translatable("Save the picture as a file")},
    {"Ctrl+P", platform::translatable("Print the picture")},
    {"Left, Right", platform::translatable("Previous or next sample")},
    {"Page Up, Page Down", platform::translatable("100 samples back or on")},
    {"Home, End", platform::translatable("First or last sample")},
    {"Ctrl+], Ctrl+[", platform::translatable("Highest or lowest sample")},
    {"], [", platform::translatable("Next or previous local maximum")},
    {"Shift+], Shift+[", platform::translatable("Next or previous local minimum")},
    {"Shift+End, Shift+Home",
     platform::translatable("Play from here to the right or left edge; any key stops")},
    {"Space", platform::translatable("The current sample's tone and readout again")},
    {"Q, E", platform::translatable("Play slower or faster")},
    {"S", platform::translatable("Summary of the curve")},
    {"H", platform::translatable("Hear the whole curve")},
    {"Z", platform::translatable("Show or hide the loupe")},
    {"+, -", platform::translatable("Loupe larger or smaller")},
    {"Escape", platform::translatable("Stop playing, hide the loupe or leave the trace")},
    {"F1", platform::translatable("This list of keys")},
};

} // namespace

std::span<const KeyRow> keyRows() {
    // The span copies nothing; it stays valid because the array lives as long as the program.
    return Rows;
}

} // namespace text
