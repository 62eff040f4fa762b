#pragma once

#include "picture/RecordingArea.h"
#include "platform/ProjectDescription.h"
#include "platform/RuntimeError.h"
#include "platform/Window.h"
#include "plot/Plot.h"
#include "tests/support/GoogleTestQtPrinters.h"
#include "window/PictureBox.h"
#include "window/PictureTrace.h"

#include <QString>
#include <QStringList>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

// A sample of the curve as the call listing (--calls) has it.
struct ListedSample {
    platform::Single x;
    // The PSet line, "PSet -8.99 0.8784565 255".
    std::string line;
};

// The curve's points of one plot, in order, with their lines as --calls writes them.
inline std::vector<ListedSample> listedSamples() {
    picture::RecordingArea recording;
    platform::clearFloatingPointFlags();
    plot::PlotGraph(recording);
    std::vector<ListedSample> samples;
    for (const auto& call : recording.calls()) {
        const auto* point = std::get_if<picture::PSetCall>(&call);
        if (point != nullptr && point->colour) {
            samples.push_back({point->x, picture::describeCall(call)});
        }
    }
    return samples;
}

// The readout of a sample, made from its --calls line: "PSet X Y 255" reads "x X  y Y", with the
// decimal point given.
inline QString readoutOf(const std::string& line, const QString& decimalPoint = ".") {
    std::istringstream words(line);
    std::string name, x, y;
    words >> name >> x >> y;
    return QString::fromStdString("x " + x + "  y " + y).replace(".", decimalPoint);
}

// What is announced of the sample at index when the click drew the first drawn samples: its
// readout, then its place among them, "x 0  y 0.5727, 901 of 1800".
inline QString announcedOf(const std::vector<ListedSample>& samples, int index, int drawn) {
    return readoutOf(samples[std::size_t(index)].line) +
           QStringLiteral(", %1 of %2").arg(index + 1).arg(drawn);
}

inline QString announcedOf(const std::vector<ListedSample>& samples, int index) {
    return announcedOf(samples, index, int(samples.size()));
}

// The pixel column of a sample's point in PicGraph, the scale's corners on the outermost pixels.
inline int columnOf(platform::Single x) {
    return int(std::lround((x + 9.0) * (700 / 18.0)));
}

// The sample a pointer in the column reads, found by looking at every drawn sample: the one in the
// nearest column, and in that column the one nearest to the column's centre.
inline int expectedSampleIndex(const std::vector<ListedSample>& samples, int drawn, int column) {
    const double centre = -9.0 + column * 18.0 / 700;
    int best = 0;
    for (int index = 1; index < drawn; ++index) {
        const auto key = [&](int i) {
            return std::make_pair(std::abs(columnOf(samples[i].x) - column),
                                  std::fabs(samples[i].x - centre));
        };
        if (key(index) < key(best)) {
            best = index;
        }
    }
    return best;
}

// The readout's lines shown over the box now, none when nothing is.
inline QStringList shownReadout(window::PictureBox& box) {
    const auto& overlay = box.trace()->overlay();
    return overlay ? overlay->lines() : QStringList();
}

// A click that draws the curve's first samples and then stops with the overflow error, as a plot
// stopped by an error does.
inline platform::ClickHandler clickStoppedAfter(int samples) {
    return [samples](platform::Window& window) {
        platform::DrawingArea& area = window.drawingArea("PicGraph");
        area.Scale(-9, 9, 9, -9);
        int points = 0;
        plot::SampleSchedule([&](platform::Single x, platform::Single y) {
            if (points++ == samples) {
                platform::raiseOverflowError();
            }
            area.PSet(x, y, 255);
        });
    };
}
