/*
 * Runs a click handler again on a fresh canvas of another size, ratio or colours, and hands the
 * canvas over only if the handler ends as it did before.
 */
#include "platform/picture/ClickReplay.h"

#include "platform/RuntimeError.h"

namespace platform {

std::optional<std::string> replayClick(const ClickHandler& click, DrawingArea& area) {
    ReplayWindow window(area);
    // Exceptions other than RuntimeError pass through to the caller.
    try {
        click(window);
    } catch (const RuntimeError& error) {
        return describeError(error);
    }
    return std::nullopt;
}

std::unique_ptr<Canvas> redrawnCanvas(PixelSize logicalSize, double devicePixelRatio,
                                      CanvasColours colours, const ClickHandler& lastClick,
                                      const std::optional<std::string>& stoppedBy) {
    auto canvas = std::make_unique<Canvas>(logicalSize, devicePixelRatio, colours);
    if (!lastClick) {
        // The next click then finds the glyphs at the new ratio read.
        canvas->prepareLabels();
        return canvas;
    }
    // An empty result means the click ran to its end, so with stoppedBy empty, a replay that
    // raises an error gives null, as does a different message.
    if (replayClick(lastClick, *canvas) != stoppedBy) {
        return nullptr;
    }
    return canvas;
}

} // namespace platform
