#include "app/Render.h"

#include "app/ProblemLine.h"
#include "platform/picture/Canvas.h"
#include "plot/Plot.h"
#include "window/Form1Layout.h"

#include <iostream>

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
