#pragma once

#include "picture/Canvas.h"
#include "platform/ProjectDescription.h"
#include "platform/Window.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace picture {

// A window whose every picture box is one drawing area: a click drawn again into another picture.
class ReplayWindow final : public platform::Window {
  public:
    explicit ReplayWindow(platform::DrawingArea& area) : area_(area) {}
    // Out of line, so that the type's information is in the core only.
    ~ReplayWindow() override;
    platform::DrawingArea& drawingArea(std::string_view) override { return area_; }

  private:
    platform::DrawingArea& area_;
};

// Draws the click again into area. Returns why it stopped, in the words its error gave the user,
// or nothing when it drew to the end.
std::optional<std::string> replayClick(const platform::ClickHandler& click,
                                       platform::DrawingArea& area);

// Draws the last click again into area, up to where it stopped, as the screen, the files, the
// printer and the sound all have it. Returns false when the click drawn again ends otherwise than
// it did (stoppedBy): area then holds another picture than the one shown. Draws nothing when
// there was no click yet.
bool replayedAsShown(const platform::ClickHandler& lastClick,
                     const std::optional<std::string>& stoppedBy, platform::DrawingArea& area);

// A fresh canvas of that size, ratio and colours with the picture of lastClick drawn again in it,
// up to where that click stopped; only the background when there was no click yet. A click draws
// its whole picture over the one before, so the last one drawn again is the picture shown. Gives
// nothing when the click drawn again ends otherwise than it did (stoppedBy), so that the caller
// keeps the picture it has rather than show a different one. Raises the out-of-memory error when
// the pixels cannot be had.
std::unique_ptr<Canvas> redrawnCanvas(platform::PixelSize logicalSize, double devicePixelRatio,
                                      CanvasColours colours,
                                      const platform::ClickHandler& lastClick,
                                      const std::optional<std::string>& stoppedBy);

} // namespace picture
