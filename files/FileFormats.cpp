/*
 * Answers from one constant table which kind of file a path asks for and how messages list the
 * endings. What it hands out points into that table, so it stays valid for the whole run.
 */
#include "files/FileFormats.h"

#include "platform/MessagePattern.h"
#include "platform/Translation.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace files {
namespace {

constexpr FileFormatEnding formats[] = {
    {FileFormat::Png, "png", platform::translatable("PNG image (*.png)")},
    {FileFormat::Svg, "svg", platform::translatable("SVG image (*.svg)")},
    {FileFormat::Pdf, "pdf", platform::translatable("PDF document (*.pdf)")},
    {FileFormat::Wav, "wav", nullptr},
    {FileFormat::Csv, "csv", nullptr},
};

bool endsWithIgnoringCase(std::string_view text, std::string_view ending) {
    // The size is checked first, or a shorter text would put the start of the comparison before
    // its beginning.
    return text.size() >= ending.size() &&
           std::equal(ending.begin(), ending.end(), text.end() - ending.size(),
                      [](char lower, char any) {
                          // Only the text's side is lowered, so the table's endings must be lower
                          // case. The cast keeps bytes above 127 from reaching tolower as negative
                          // values, which is undefined.
                          return lower == std::tolower(static_cast<unsigned char>(any));
                      });
}

} // namespace

std::span<const FileFormatEnding> fileFormats() {
    return formats;
}

const FileFormatEnding* fileFormatFor(std::string_view path) {
    // The ending of the name alone: a folder's dot is no ending.
    const auto slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    for (const FileFormatEnding& format : formats) {
        // The dot counts: "curve.PNG" matches, "curvepng" does not.
        if (endsWithIgnoringCase(name, std::string(".") + format.ending)) {
            return &format;
        }
    }
    return nullptr;
}

std::string listedEndings(const std::function<bool(const FileFormatEnding&)>& chosen) {
    std::vector<std::string> endings;
    for (const FileFormatEnding& format : formats) {
        if (chosen(format)) {
            endings.push_back(std::string(".") + format.ending);
        }
    }
    if (endings.empty()) {
        return {};
    }
    // With .png, .svg and .pdf, last is ".pdf" and others becomes ".png, .svg".
    const std::string last = endings.back();
    endings.pop_back();
    if (endings.empty()) {
        return last;
    }
    std::string others = endings.front();
    for (std::size_t index = 1; index < endings.size(); ++index) {
        others += ", " + endings[index];
    }
    return platform::filledIn(platform::translated("%s or %s"), {others, last});
}

} // namespace files
