#include "app/CommandLine.h"

#include "app/OptionWords.h"
#include "files/FileFormats.h"
#include "platform/Form1Layout.h"
#include "platform/MessagePattern.h"
#include "platform/Translation.h"
#include "plotgraph/Identity.h"
#include "sound/WaveFile.h"
#include "text/QuotedText.h"

namespace app {

using platform::filledIn;
using platform::translated;
using text::quoted;

namespace {

std::string unknownOptionsProblem(const std::vector<std::string>& names) {
    if (names.size() == 1) {
        return platform::filledIn(platform::translated("Unknown option %s."),
                                  {text::quoted(names.front())});
    }
    std::string list = names.front();
    for (std::size_t index = 1; index < names.size(); ++index) {
        list += ", " + names[index];
    }
    // The list is abridged as a whole: a megabyte of names would bury the problem it names.
    return text::abridged(platform::filledIn(platform::translated("Unknown options: %s."), {list}));
}

// What makes the file name of --render unusable, or nothing.
std::string renderFileProblem(Invocation& invocation) {
    if (invocation.file.empty()) {
        return platform::translated("The file name of --render is empty.");
    }
    const files::FileFormatEnding* kind = files::fileFormatFor(invocation.file);
    if (kind == nullptr) {
        return platform::filledIn(
            platform::translated("Cannot render to %s: the file name must end in %s."),
            {text::quoted(invocation.file),
             files::listedEndings([](const auto&) { return true; })});
    }
    if (kind->format == files::FileFormat::Wav) {
        invocation.mode = Invocation::Mode::RenderSound;
    } else if (kind->format == files::FileFormat::Csv) {
        invocation.mode = Invocation::Mode::RenderValues;
    } else {
        invocation.format = *picture::pictureFormatFor(invocation.file);
    }
    return {};
}

// What stops the words from being followed, or nothing, judged in the order the program always
// has.
std::string wordsProblem(const OptionWords& words, Invocation& invocation) {
    if (!words.valueProblem.empty()) {
        return words.valueProblem;
    }
    if (!words.unknownNames.empty()) {
        return unknownOptionsProblem(words.unknownNames);
    }
    if (!words.otherArguments.empty()) {
        return platform::filledIn(platform::translated("Unexpected argument %s."),
                                  {text::quoted(words.otherArguments.front())});
    }
    if (words.options.size() > 1) {
        return platform::translated("Give one option at a time.");
    }
    if (words.options.empty()) {
        return {};
    }
    invocation.mode = words.options.front().mode;
    if (invocation.mode != Invocation::Mode::Render) {
        return {};
    }
    invocation.file = words.options.front().value;
    return renderFileProblem(invocation);
}

} // namespace

Invocation parseCommandLine(const std::vector<std::string>& arguments) {
    // Every argument is taken as the bytes it is: a file name need not be text, and a message
    // shows whatever is not text escaped.
    Invocation invocation;
    invocation.error = wordsProblem(readOptionWords(arguments), invocation);
    if (!invocation.error.empty()) {
        invocation.mode = Invocation::Mode::Window;
        invocation.file.clear();
    }
    return invocation;
}

std::string usageText() {
    // The layout the program has always shown: the names in one column, the descriptions aligned
    // beside them and wrapped before the 80th column. Its translations keep that layout, and the
    // options' names.
    return platform::filledIn(
        platform::translated(
            "Usage: %s [options]\n"
            "Plots %s for x from -9 to 9.\n"
            "Without options it opens the window; press the button to draw the graph.\n"
            "\n"
            "Options:\n"
            "  -h, --help       Show this help and exit.\n"
            "  --version        Show the version and exit.\n"
            "  --calls          Plot once without a window and list every drawing call.\n"
            "  --render <FILE>  Draw the picture of one click into FILE, a .png, .svg or\n"
            "                   .pdf file, write the curve's sound to a .wav file or\n"
            "                   its samples to a .csv file, without a window or a\n"
            "                   display.\n"),
        {PLOTGRAPH_NAME, platform::CurveFormula});
}

} // namespace app
