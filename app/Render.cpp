#include "app/Render.h"

#include "app/ProblemLine.h"
#include "files/PictureFile.h"
#include "picture/Canvas.h"
#include "plot/Plot.h"
#include "sound/CurveSampleArea.h"
#include "sound/WaveFile.h"
#include "window/Form1Layout.h"

#include <iostream>
#include <new>

namespace {

// The curve's samples as one click draws them, made again by the plot itself. A plot stopped by an
// error writes nothing, as a picture does: a file that names a click's sound holds all of it.
void writeCurveSound(const std::string& file,
                     const std::function<void(platform::DrawingArea&)>& draw) {
    const platform::DrawnSamples drawn = platform::samplesDrawnBy(
        draw ? draw : [](platform::DrawingArea& area) { PlotGraph(area); });
    if (drawn.stoppedBy) {
        throw *drawn.stoppedBy;
    }
    platform::writeFileWhole(file, platform::waveBytes(platform::curveSound(drawn.samples)));
}

} // namespace

int renderToFile(const std::string& file, platform::PictureFormat format) {
    try {
        platform::writePicture(file, format, picGraphSize(),
                               platform::CanvasColours{platform::White, platform::Black},
                               [](platform::DrawingArea& area) { PlotGraph(area); });
    } catch (const platform::RuntimeError& error) {
        std::cerr << problemLine(platform::describeError(error));
        return 1;
    }
    return 0;
}

int renderSoundToFile(const std::string& file,
                      const std::function<void(platform::DrawingArea&)>& draw) {
    try {
        writeCurveSound(file, draw);
    } catch (const platform::RuntimeError& error) {
        std::cerr << problemLine(platform::describeError(error));
        return 1;
    }
    return 0;
}
