#include "window/CommandLine.h"

#include "platform/qt/PictureFile.h"

#include <QCommandLineParser>

#include <optional>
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

// What stops the command line from being followed, or nothing.
QString commandLineProblem(const QStringList& arguments, const std::vector<ModeOption>& options,
                           Invocation& invocation) {
    QCommandLineParser parser;
    describeOptions(parser, options);
    if (!parser.parse(arguments)) {
        return parser.errorText();
    }
    if (!parser.positionalArguments().isEmpty()) {
        return "Unexpected argument '" + parser.positionalArguments().first() + "'.";
    }
    int modesGiven = 0;
    for (const auto& entry : options) {
        if (parser.isSet(entry.option)) {
            invocation.mode = entry.mode;
            ++modesGiven;
        }
    }
    if (modesGiven > 1 || parser.optionNames().size() > 1) {
        return "Give one option at a time.";
    }
    if (invocation.mode == Invocation::Mode::Render) {
        invocation.file = parser.value("render");
        return renderFileProblem(invocation.file);
    }
    return {};
}

// The first argument that is not valid text in the system's encoding (UTF-8), or nothing. Qt
// would turn its bytes into replacement characters, and --render would then write a file of
// another name than the one given.
std::optional<int> undecodableArgument(int argc, char* argv[]) {
    for (int index = 1; index < argc; ++index) {
        const QByteArray bytes(argv[index]);
        if (QString::fromLocal8Bit(bytes).toLocal8Bit() != bytes) {
            return index;
        }
    }
    return std::nullopt;
}

} // namespace

QString usageText() {
    QCommandLineParser parser;
    describeOptions(parser, modeOptions());
    // The parser names the program only once an application object exists; none does yet.
    return parser.helpText().replace("<executable_name>", "plotgraph");
}

Invocation parseCommandLine(const QStringList& arguments) {
    Invocation invocation;
    // A message quoting an argument of a megabyte would bury the problem it names.
    invocation.error = platform::abridged(commandLineProblem(arguments, modeOptions(), invocation));
    return invocation;
}

Invocation parseCommandLine(int argc, char* argv[]) {
    if (const auto index = undecodableArgument(argc, argv)) {
        Invocation invocation;
        invocation.error = QString("Argument %1 is not valid UTF-8 text.").arg(*index);
        return invocation;
    }
    QStringList arguments;
    for (int index = 0; index < argc; ++index) {
        arguments << QString::fromLocal8Bit(argv[index]);
    }
    return parseCommandLine(arguments);
}
