#include "text/KeyList.h"

#include "platform/Translation.h"

namespace platform {
namespace {

constexpr KeyRow Rows[] = {
    {"Tab", translatable("Move the focus between the button and the drawing area")},
    {"Return, Space", translatable("Draw the graph, on the button")},
    {"Ctrl+C", translatable("Copy the picture")},
    {"Ctrl+Shift+C", translatable("Copy the drawn samples as a table of values")},
    {"Ctrl+S", translatable("Save the picture as a file")},
    {"Ctrl+P", translatable("Print the picture")},
    {"Left, Right", translatable("Previous or next sample")},
    {"Page Up, Page Down", translatable("100 samples back or on")},
    {"Home, End", translatable("First or last sample")},
    {"Ctrl+], Ctrl+[", translatable("Highest or lowest sample")},
    {"], [", translatable("Next or previous local maximum")},
    {"Shift+], Shift+[", translatable("Next or previous local minimum")},
    {"Shift+End, Shift+Home",
     translatable("Play from here to the right or left edge; any key stops")},
    {"Space", translatable("The current sample's tone and readout again")},
    {"Q, E", translatable("Play slower or faster")},
    {"S", translatable("Summary of the curve")},
    {"H", translatable("Hear the whole curve")},
    {"Z", translatable("Show or hide the loupe")},
    {"+, -", translatable("Loupe larger or smaller")},
    {"Escape", translatable("Stop playing, hide the loupe or leave the trace")},
    {"F1", translatable("This list of keys")},
};

} // namespace

std::span<const KeyRow> keyRows() {
    return Rows;
}

} // namespace platform
