#include "app/Render.h"

#include "app/ProblemLine.h"
#include "platform/picture/Canvas.h"
#include "platform/sound/CurveSampleArea.h"
#include "platform/sound/WaveFile.h"
#include "plot/Plot.h"
#include "window/Form1Layout.h"

#include <iostream>
#include <new>

namespace {

// The curve's samples as one click draws them, made again by the plot itself; the sound of those
// drawn before an error is written all the same, then the error is raised.
void writeCurveSound(const std::string& file,
                     const std::function<void(platform::DrawingArea&)>& draw) {
    const platform::DrawnSamples drawn = platform::samplesDrawnBy(
        draw ? draw : [](platform::DrawingArea& area) { PlotGraph(area); });
    try {
        platform::writeFileWhole(file, platform::waveBytes(platform::curveSound(drawn.samples)));
    } catch (const std::bad_alloc&) {
        platform::raiseOutOfMemory();
    }
    if (drawn.stoppedBy) {
        throw *drawn.stoppedBy;
    }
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
