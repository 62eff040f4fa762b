#pragma once

namespace platform {

// One text of a catalogue and its translation, both in UTF-8.
struct TranslationEntry {
    const char* english;
    const char* translation;
};

} // namespace platform
