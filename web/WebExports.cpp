// The web edition's entry: the functions the page's script calls, each over the one WebEdition.
// A text or the bytes of a file come back in one buffer, read by the page through
// web_result_size() before the next call.
#include "platform/Form1Layout.h"
#include "platform/MessagePattern.h"
#include "platform/RuntimeError.h"
#include "platform/Translation.h"
#include "text/KeyTable.h"
#include "web/WebEdition.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <string>

using web::WebEdition;

namespace {

std::unique_ptr<WebEdition> edition;
std::string result;
sound::StereoSound frames;

const char* answer(std::string text) {
    result = std::move(text);
    return result.c_str();
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

// A number of the layout, one line each, for the page's script to read as "name value".
std::string layoutLine(const char* name, int value) {
    return std::string(name) + ' ' + std::to_string(value) + '\n';
}

std::string boxLines(const char* name, const platform::TwipRect& box) {
    using platform::pixelsFromTwips;
    const std::string prefix(name);
    return layoutLine((prefix + "Left").c_str(), platform::pixelsFromTwips(box.left)) +
           layoutLine((prefix + "Top").c_str(), platform::pixelsFromTwips(box.top)) +
           layoutLine((prefix + "Width").c_str(), platform::pixelsFromTwips(box.width)) +
           layoutLine((prefix + "Height").c_str(), platform::pixelsFromTwips(box.height));
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void web_start(int russian) {
    edition = std::make_unique<WebEdition>();
    edition->useRussian(russian != 0);
}

EMSCRIPTEN_KEEPALIVE int web_result_size() {
    return int(result.size());
}

EMSCRIPTEN_KEEPALIVE const char* web_result_pointer() {
    return result.data();
}

EMSCRIPTEN_KEEPALIVE const char* web_readout() {
    return answer(joined(edition->readoutLines()));
}

EMSCRIPTEN_KEEPALIVE const char* web_layout() {
    return answer(boxLines("form", platform::Form1InnerArea) +
                  boxLines("picture", platform::PicGraphBox) +
                  boxLines("button", platform::Command1Box) +
                  layoutLine("border", platform::PictureBoxBorder) +
                  layoutLine("canvasWidth", platform::picGraphSize().width) +
                  layoutLine("canvasHeight", platform::picGraphSize().height));
}

// The texts of the page's controls, a line each: the English, a tab, the page's language. Those
// the window has too are its own; the rest are the page's.
EMSCRIPTEN_KEEPALIVE const char* web_page_texts() {
    static constexpr const char* Texts[] = {
        platform::translatable("Copy"),
        platform::translatable("Copy Values"),
        platform::translatable("Save As…"),
        platform::translatable("Print…"),
        platform::translatable("Hear the curve"),
        platform::translatable("Keys"),
        platform::translatable("Key"),
        platform::translatable("Action"),
        platform::translatable("Actions"),
        platform::translatable("Format"),
        platform::translatable("Cancel"),
        platform::translatable("Close"),
    };
    std::string text;
    for (const char* english : Texts) {
        text += std::string(english) + '\t' + platform::translated(english) + '\n';
    }
    return answer(text);
}

EMSCRIPTEN_KEEPALIVE const char* web_caption() {
    return answer(platform::Command1Caption);
}

// 0 when the click drew to its end, else 1 with the error's message as the result.
EMSCRIPTEN_KEEPALIVE int web_click() {
    const auto stopped = edition->click();
    answer(stopped.value_or(""));
    return stopped ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* web_pixels() {
    return edition->rgba().data();
}

// The pointer at a pixel of the picture (inside 0: off it); the result is the readout's lines.
EMSCRIPTEN_KEEPALIVE const char* web_pointer(int column, int row, int inside) {
    return answer(joined(edition->pointerAt(
        inside != 0 ? std::optional(platform::PixelPoint{column, row}) : std::nullopt)));
}

// The crosshair's column and row, -1 when no sample is shown.
EMSCRIPTEN_KEEPALIVE int web_cross_x() {
    const auto at = edition->crosshair();
    return at ? at->x : -1;
}

EMSCRIPTEN_KEEPALIVE int web_cross_y() {
    const auto at = edition->crosshair();
    return at ? at->y : -1;
}

EMSCRIPTEN_KEEPALIVE int web_shown_index() {
    const auto sample = edition->shownSample();
    return sample ? sample->index : -1;
}

// Bit 0: the key was the trace's; bit 1: something is said, the result; bit 2: a play begins.
EMSCRIPTEN_KEEPALIVE int web_key(const char* name, int shift, int control) {
    const auto key = edition->key(name, shift != 0, control != 0);
    answer(key.said.value_or(""));
    return (key.handled ? 1 : 0) | (key.said ? 2 : 0) | (key.playing ? 4 : 0);
}

EMSCRIPTEN_KEEPALIVE int web_play_from() {
    return edition->playFrom();
}

EMSCRIPTEN_KEEPALIVE int web_play_to() {
    return edition->playTo();
}

EMSCRIPTEN_KEEPALIVE double web_play_sample_ms() {
    return edition->playSampleMilliseconds();
}

EMSCRIPTEN_KEEPALIVE void web_played_to(int index) {
    edition->playedTo(index);
}

EMSCRIPTEN_KEEPALIVE const char* web_play_ended() {
    return answer(edition->playEnded());
}

// The sound asked for, left and right interleaved: 0 the play, 1 the whole curve, 2 the tone of
// the sample shown. Its frames are web_sound_frames().
EMSCRIPTEN_KEEPALIVE const std::int16_t* web_sound(int which) {
    frames = which == 0   ? edition->playSound()
             : which == 1 ? edition->curveFrames()
                          : edition->toneOfShown();
    return frames.values.data();
}

EMSCRIPTEN_KEEPALIVE int web_sound_frames() {
    return int(frames.frames());
}

EMSCRIPTEN_KEEPALIVE const char* web_values() {
    return answer(edition->valuesText());
}

// 0 with the file's bytes as the result, 1 with the error's message as the window shows it.
EMSCRIPTEN_KEEPALIVE int web_file(const char* ending) {
    try {
        answer(edition->fileBytes(ending));
        return 0;
    } catch (const platform::RuntimeError& error) {
        answer(platform::filledIn(platform::translated("Run-time error.\n\n%s"),
                                  {platform::describeError(error)}));
        return 1;
    }
}

// The text the page asks for: 0 the summary, 1 PicGraph's name, 2 its description.
EMSCRIPTEN_KEEPALIVE const char* web_text(int which) {
    return answer(which == 0   ? edition->summary()
                  : which == 1 ? edition->accessibleName()
                               : edition->description());
}

// The list of keys, a line each: the keys, a tab, what they do in the page's language.
EMSCRIPTEN_KEEPALIVE const char* web_keys() {
    std::string text;
    for (const auto& row : text::keyRows()) {
        text += std::string(row.keys) + '\t' + platform::translated(row.action) + '\n';
    }
    return answer(text);
}

} // extern "C"
