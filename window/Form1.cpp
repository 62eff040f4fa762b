/*
 * Describes the program as data: its identity, its one form with a picture box and a button, and
 * what the click and the trace are bound to. No widget is created here; buildForm makes them from
 * this description and looks controls up by name. PicGraph and Command1 must therefore read the
 * same in the form and in the bindings, since a name without a control of the right type throws
 * std::invalid_argument.
 */
#include "window/Form1.h"

#include "platform/MessagePattern.h"
#include "platform/Translation.h"
#include "platform/Window.h"
#include "plot/Plot.h"
#include "plotgraph/Identity.h"
#include "text/AxisText.h"

using platform::ControlDescription;
using platform::translated;

// The icons are XPM, which is C: the images are compiled in as they are drawn.
#include "data/icons/plotgraph-16.xpm"
#include "data/icons/plotgraph-32-mono.xpm"
#include "data/icons/plotgraph-32.xpm"

namespace {

// The form creates its controls in this order, so the picture box comes before the button in Qt's
// tab order. The picture's description spells out -9 to 9, while the axis texts take their range
// from constants, so the two must change together.
platform::FormDescription form1() {
    return {
        .name = "Form1",
        .caption = "Form1",
        .innerArea = platform::Form1InnerArea,
        .controls =
            {
                {.type = platform::ControlDescription::Type::PictureBox,
                 .name = "PicGraph",
                 .box = platform::PicGraphBox,
                 .caption = {},
                 .accessibleName = platform::translated("Graph"),
                 .drawnDescription = platform::filledIn(
                     platform::translated(
                         "The curve %s for x from -9 to 9, drawn as red points, over the "
                         "horizontal and the vertical axis, each with a tick and a number "
                         "at every integer from -9 to 9."),
                     {platform::CurveFormula}),
                 .xAxisDescription =
                     text::axisText(text::Axis::X, platform::PicGraphAxisFrom,
                                    platform::PicGraphAxisTo, platform::CurveFormula),
                 .yAxisDescription =
                     text::axisText(text::Axis::Y, platform::PicGraphAxisFrom,
                                    platform::PicGraphAxisTo, platform::CurveFormula)},
                {platform::ControlDescription::Type::CommandButton, "Command1",
                 platform::Command1Box, platform::Command1Caption},
            },
    };
}

} // namespace

platform::ProjectDescription plotgraphProject() {
    return {
        .identity =
            {
                .name = PLOTGRAPH_NAME,
                .versionText = PLOTGRAPH_VERSION_TEXT,
                .desktopFileName = PLOTGRAPH_APP_ID,
                .iconImages = {plotgraph_32_mono, plotgraph_32, plotgraph_16},
                .noDisplayHint = platform::translated(
                    "Use --render FILE to draw the picture without a display."),
            },
        .startUpForm = form1(),
        .clickBindings = {{"Command1",
                           [](platform::Window& form) {
                               // Asking the form for the area also records the box as drawn into,
                               // which is how it later learns the handler that can draw it again.
                               // The record is cleared before each click, so the area is asked for
                               // every time.
                               plot::PlotGraph(form.drawingArea("PicGraph"));
                           }}},
        .traceBindings = {{"PicGraph"}},
    };
}
