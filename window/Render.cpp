#include "window/Render.h"

#include "platform/qt/PictureBoxGeometry.h"
#include "platform/qt/PictureFile.h"
#include "plot/Plot.h"
#include "window/Form1.h"

#include <QGuiApplication>

#include <csignal>
#include <cstdio>
#include <exception>

QSize picGraphSize(const platform::ProjectDescription& project) {
    for (const auto& control : project.startUpForm.controls) {
        if (control.name == "PicGraph") {
            return platform::drawingAreaSize(control.box);
        }
    }
    return {};
}

int renderToFile(const QString& file, int& argc, char* argv[]) {
    // The picture needs no display: Qt's offscreen platform draws it wherever the program runs.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A write past the file-size limit then fails like any other write instead of ending the
    // program half-way.
    std::signal(SIGXFSZ, SIG_IGN);
    QGuiApplication application(argc, argv);
    // The platform's plugin is loaded by now and the picture needs no other: Qt writes PNG itself,
    // yet the first save would load every image format plugin only to ask it about PNG.
    QCoreApplication::setLibraryPaths({});
    const auto project = plotgraphProject();
    try {
        platform::writePicture(
            file, *platform::pictureFormatFor(file), picGraphSize(project),
            platform::appearanceFrom(QGuiApplication::palette(), QGuiApplication::font()),
            [](platform::DrawingArea& area) { PlotGraph(area); });
    } catch (const platform::RuntimeError& error) {
        std::fprintf(stderr, "plotgraph: %s\n", platform::describeError(error).c_str());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "plotgraph: the picture could not be made: %s\n", error.what());
        return 1;
    }
    return 0;
}
