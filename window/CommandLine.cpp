#include "window/CommandLine.h"

#include "platform/qt/PictureFile.h"

#include <QCommandLineParser>

#include <utility>
#include <vector>

namespace {

struct ModeOption {
    Invocation::Mode mode;
    QCommandLineOption option;
};

std::vector<ModeOption> modeOptions() {
    return {
        {Invocation::Mode::Help, QCommandLineOption({"h", "help"}, "Show this help and exit.")},
        {Invocation::Mode::Version, QCommandLineOption("version", "Show the version and exit.")},
        {Invocation::Mode::Calls,
         QCommandLineOption("calls", "Plot once without a window and list every drawing call.")},
        {Invocation::Mode::Render,
         QCommandLineOption("render",
                            "Draw the picture of one click into FILE, a .png or .svg file, without "
                            "a window or a display.",
                            "FILE")},
    };
}

void describeOptions(QCommandLineParser& parser, const std::vector<ModeOption>& options) {
    parser.setApplicationDescription(
        "Plots y = 3 cos²(x² + 5) / (x + 10)^(3/5) for x from -9 to 9.\n"
        "Without options it opens the window; press the button to draw the graph.");
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const auto& entry : options) {
        parser.addOption(entry.option);
    }
}

// What makes the file name of --render unusable, or nothing.
QString renderFileProblem(const QString& file) {
    if (file.isEmpty()) {
        return "The file name of --render is empty.";
    }
    if (!platform::pictureFormatFor(file)) {
        return "Cannot render to '" + file + "': the file name must end in .png or .svg.";
    }
    return {};
}

} // namespace

QString usageText() {
    QCommandLineParser parser;
    describeOptions(parser, modeOptions());
    // The parser names the program only once an application object exists; none does yet.
    return parser.helpText().replace("<executable_name>", "plotgraph");
}

Invocation parseCommandLine(const QStringList& arguments) {
    const auto options = modeOptions();
    QCommandLineParser parser;
    describeOptions(parser, options);
    Invocation invocation;
    if (!parser.parse(arguments)) {
        invocation.error = parser.errorText();
        return invocation;
    }
    if (!parser.positionalArguments().isEmpty()) {
        invocation.error = "Unexpected argument '" + parser.positionalArguments().first() + "'.";
        return invocation;
    }
    int modesGiven = 0;
    for (const auto& entry : options) {
        if (parser.isSet(entry.option)) {
            invocation.mode = entry.mode;
            ++modesGiven;
        }
    }
    if (modesGiven > 1 || parser.optionNames().size() > 1) {
        invocation.error = "Give one option at a time.";
    } else if (invocation.mode == Invocation::Mode::Render) {
        invocation.file = parser.value("render");
        invocation.error = renderFileProblem(invocation.file);
    }
    return invocation;
}
