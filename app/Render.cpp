#include "app/Render.h"

#include "app/ProblemLine.h"
#include "files/PictureFile.h"
#include "picture/Canvas.h"
#include "picture/DrawnCurve.h"
#include "platform/Form1Layout.h"
#include "plot/Plot.h"
#include "sound/WaveFile.h"
#include "text/ReadoutText.h"

namespace app {

namespace {

// The curve's samples as one click draws them, made again by the plot itself. A plot stopped by an
// error writes nothing, as a picture does: a file that names a click's samples holds all of them.
picture::DrawnCurve curveOfWholePlot(const std::function<void(platform::DrawingArea&)>& draw) {
    picture::CurveDrawing drawing = picture::curveDrawnBy(
        draw ? draw : [](platform::DrawingArea& area) { plot::PlotGraph(area); });
    if (drawing.stoppedBy) {
        throw *drawing.stoppedBy;
    }
    return std::move(drawing.curve);
}

void writeCurveSound(const std::string& file,
                     const std::function<void(platform::DrawingArea&)>& draw) {
    const picture::DrawnCurve curve = curveOfWholePlot(draw);
    files::writeFileWhole(file, sound::waveBytes(sound::curveSound(curve.points())));
}

void writeCurveValues(const std::string& file,
                      const std::function<void(platform::DrawingArea&)>& draw) {
    const picture::DrawnCurve curve = curveOfWholePlot(draw);
    files::writeFileWhole(file, text::valuesCsv(curve.points()));
}

// Reports a file's error in one line, as every --render does, memory running out among them.
int exitStatusOf(const std::function<void()>& render) {
    try {
        platform::translatingOutOfMemory(render);
    } catch (const platform::RuntimeError& error) {
        reportProblem(platform::describeError(error));
        return 1;
    }
    return 0;
}

} // namespace

int renderToFile(const std::string& file, picture::PictureFormat format) {
    return exitStatusOf([&] {
        picture::writePicture(file, format, platform::picGraphSize(),
                              picture::CanvasColours{picture::White, picture::Black},
                              [](platform::DrawingArea& area) { plot::PlotGraph(area); });
    });
}

int renderSoundToFile(const std::string& file,
                      const std::function<void(platform::DrawingArea&)>& draw) {
    return exitStatusOf([&] { writeCurveSound(file, draw); });
}

int renderValuesToFile(const std::string& file,
                       const std::function<void(platform::DrawingArea&)>& draw) {
    return exitStatusOf([&] { writeCurveValues(file, draw); });
}

} // namespace app
