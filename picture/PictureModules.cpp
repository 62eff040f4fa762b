// The fronts of the picture engine's two modules: the glyph module reads the label font with
// FreeType and deflates PDF streams with zlib (which FreeType maps anyway); the PNG module encodes
// with libpng. A CSV, a WAV or the call listing so maps none of the three libraries, and an SVG or
// a PDF no libpng of its own. The modules raise the engine's own errors, as the functions in front
// of them say.

#include "picture/LabelGlyphs.h"
#include "picture/PngEncoder.h"
#include "picture/StreamCompression.h"
#include "platform/MessagePattern.h"
#include "platform/RuntimeError.h"
#include "platform/Translation.h"
#include "text/QuotedText.h"

#if PLOTGRAPH_PICTURE_MODULES
#include "files/ModuleLoader.h"
#endif

#include <cstddef>

namespace picture {
namespace {

// An entry of a module, found by the one loader on its first use; where the build puts the
// modules' sources into the core (WebAssembly), the function itself. A module that cannot be
// loaded is this use's error, with the loader's line naming it; nothing of it is kept, so the next
// use tries again.
#if PLOTGRAPH_PICTURE_MODULES
#define PLOTGRAPH_MODULE_ENTRY(module, function, problem)                                          \
    reinterpret_cast<decltype(&function)>(files::moduleEntry(module, #function, problem))
#else
#define PLOTGRAPH_MODULE_ENTRY(module, function, problem) (&function)
#endif

[[noreturn]] void raiseUnavailable(const char* message, const std::string& problem) {
    throw platform::RuntimeError(
        platform::ErrorNumber::CannotWriteFile,
        platform::filledIn(platform::translated(message), {text::printable(problem)}));
}

template <typename Function>
Function* availableEntry(Function* function, const char* message, const std::string& problem) {
    if (function == nullptr) {
        raiseUnavailable(message, problem);
    }
    return function;
}

// The PNG module's bytes for the picture, through the entry found.
template <typename Picture>
std::string encodedPng(void (*encode)(const Picture&, std::string&), const std::string& problem,
                       const Picture& picture) {
    std::string bytes;
    availableEntry(encode, platform::translatable("Cannot encode the picture as PNG: %s"),
                   problem)(picture, bytes);
    return bytes;
}

} // namespace

const LabelGlyphs& LabelGlyphs::load(const std::string& fontFile, int pixelSize) {
    std::string problem;
    const auto load = availableEntry(
        PLOTGRAPH_MODULE_ENTRY(PLOTGRAPH_GLYPH_MODULE, plotgraphLoadLabelGlyphs, problem),
        platform::translatable("Cannot draw the labels: %s."), problem);
    return *load(fontFile, pixelSize);
}

const GlyphOutline& LabelGlyphs::outlineAt(int index) const {
    if (outlines_.empty()) {
        std::string problem;
        const auto write = availableEntry(
            PLOTGRAPH_MODULE_ENTRY(PLOTGRAPH_GLYPH_MODULE, plotgraphWriteGlyphOutlines, problem),
            platform::translatable("Cannot draw the labels: %s."), problem);
        write(*this);
    }
    return outlines_[std::size_t(index)];
}

std::string compressedStream(std::string_view data) {
    std::string problem;
    const auto compress = availableEntry(
        PLOTGRAPH_MODULE_ENTRY(PLOTGRAPH_GLYPH_MODULE, plotgraphCompressStream, problem),
        platform::translatable("Cannot compress the PDF: %s."), problem);
    std::string packed;
    compress(data, packed);
    return packed;
}

std::string pngBytes(const Canvas& canvas) {
    std::string problem;
    return encodedPng(
        PLOTGRAPH_MODULE_ENTRY(PLOTGRAPH_PNG_MODULE, plotgraphEncodeCanvasPng, problem), problem,
        canvas);
}

std::string pngBytes(const PaletteCanvas& canvas) {
    std::string problem;
    return encodedPng(
        PLOTGRAPH_MODULE_ENTRY(PLOTGRAPH_PNG_MODULE, plotgraphEncodePalettePng, problem), problem,
        canvas);
}

} // namespace picture
