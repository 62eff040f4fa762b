#pragma once

#include "platform/CurveTrace.h"
#include "platform/Geometry.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

class Window;

// Positions and sizes of the stored layout are in twips, 1/1440 inch.
inline constexpr int TwipsPerPixel = 15;

inline constexpr int pixelsFromTwips(int twips) {
    return twips / TwipsPerPixel;
}

struct TwipRect {
    int left, top, width, height;
};

// A picture box has a sunken border of this many pixels around its drawing area.
inline constexpr int PictureBoxBorder = 2;

// The size of a picture box's drawing area, in logical pixels, from its stored outer box.
inline constexpr PixelSize drawingAreaSize(const TwipRect& outerBox) {
    return {pixelsFromTwips(outerBox.width) - 2 * PictureBoxBorder,
            pixelsFromTwips(outerBox.height) - 2 * PictureBoxBorder};
}

struct ControlDescription {
    enum class Type { PictureBox, CommandButton };
    Type type;
    std::string name;
    TwipRect box;
    // UTF-8.
    std::string caption;
    // What assistive technology names the control.
    std::string accessibleName = {};
    // For a picture box: what it shows once a click has drawn into it, for assistive technology.
    std::string drawnDescription = {};
    // For a picture box: what each axis is, as X and Y on it say once a click has drawn.
    std::string xAxisDescription = {};
    std::string yAxisDescription = {};
};

// A form: its inner area's size, its caption and its controls.
struct FormDescription {
    std::string name;
    std::string caption;
    TwipRect innerArea;
    std::vector<ControlDescription> controls;

    // The control of that name, or nothing.
    const ControlDescription* control(const std::string& controlName) const;
};

// An event handler runs with the window it belongs to.
using ClickHandler = std::function<void(Window& form)>;

struct ClickBinding {
    std::string control;
    ClickHandler handler;
};

// Who the program is, as the desktop and its messages name it.
struct ApplicationIdentity {
    // The name the program goes by, and the start of each line it writes to standard error.
    std::string name;
    std::string versionText;
    std::string desktopFileName;
    // The window's icon, one image a size, each an XPM image compiled into the program.
    std::vector<const char* const*> iconImages;
    // Said after the reason when the window cannot be opened for want of a display.
    std::string noDisplayHint;
};

// Everything the start-up service needs to bring up the program.
struct ProjectDescription {
    ApplicationIdentity identity;
    FormDescription startUpForm;
    std::vector<ClickBinding> clickBindings;
    // The picture boxes whose drawn curve the pointer and the keyboard can read, sample by sample.
    std::vector<TraceBinding> traceBindings = {};
};

} // namespace platform
