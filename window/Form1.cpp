#include "window/Form1.h"

#include "platform/qt/Form.h"
#include "plot/Plot.h"

using platform::ControlDescription;

namespace {

platform::FormDescription form1() {
    return {
        .name = "Form1",
        .caption = "Form1",
        .innerArea = {.left = 60, .top = 345, .width = 10815, .height = 8970},
        .controls =
            {
                {ControlDescription::Type::PictureBox, "PicGraph", {120, 120, 10575, 7575}, {}},
                {ControlDescription::Type::CommandButton,
                 "Command1",
                 {4320, 8040, 2535, 375},
                 QStringLiteral("График")},
            },
    };
}

} // namespace

platform::ProjectDescription plotgraphProject() {
    return {
        .identity =
            {
                .name = "plotgraph",
                .versionText = PLOTGRAPH_VERSION_TEXT,
                .desktopFileName = "io.plotgraph.Plotgraph",
                .iconFiles = {":/icons/plotgraph-32-mono.xpm", ":/icons/plotgraph-32.xpm",
                              ":/icons/plotgraph-16.xpm"},
            },
        .startUpForm = form1(),
        .clickBindings = {{"Command1",
                           [](platform::Form& form) { PlotGraph(form.drawingArea("PicGraph")); }}},
    };
}
