/*
 * Draws a click again by running its handler on a window that answers every request for a drawing
 * area with the same one, then compares how it ended with how it ended before. A new canvas is
 * handed out only when the two agree.
 */
#include "picture/ClickReplay.h"

#include "platform/RuntimeError.h"

namespace picture {

ReplayWindow::~ReplayWindow() = default;

std::optional<std::string> replayClick(const platform::ClickHandler& click,
                                       platform::DrawingArea& area) {
    ReplayWindow window(area);
    try {
        click(window);
    } catch (const platform::RuntimeError& error) {
        // Only a RuntimeError counts as a stop; another exception passes on to the caller.
        return platform::describeError(error);
    }
    return std::nullopt;
}

bool replayedAsShown(const platform::ClickHandler& lastClick,
                     const std::optional<std::string>& stoppedBy, platform::DrawingArea& area) {
    // An empty handler gives true before anything runs. Otherwise two clean ends match, and two
    // errors match only with equal text.
    return !lastClick || replayClick(lastClick, area) == stoppedBy;
}

std::unique_ptr<Canvas> redrawnCanvas(platform::PixelSize logicalSize, double devicePixelRatio,
                                      CanvasColours colours,
                                      const platform::ClickHandler& lastClick,
                                      const std::optional<std::string>& stoppedBy) {
    auto canvas = std::make_unique<Canvas>(logicalSize, devicePixelRatio, colours);
    if (!replayedAsShown(lastClick, stoppedBy, *canvas)) {
        return nullptr;
    }
    // The next click then finds the glyphs at this ratio read, also after a plot that stopped
    // before its labels.
    canvas->prepareLabels();
    return canvas;
}

} // namespace picture
