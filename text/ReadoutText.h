#pragma once

#include "platform/Types.h"

#include <string>
#include <string_view>

namespace text {

// A sample as the window reads it out, "x -8.99  y 0.8784565": each single in the shortest form
// that reads back as the same single, as the call listing writes it, with the decimal separator
// given.
std::string sampleReadout(platform::Single x, platform::Single y,
                          std::string_view decimalSeparator);

// A sample's readout as it is announced, with its place among the samples drawn (place from 1):
// "x 0  y 0.5727, 901 of 1800".
std::string placedReadout(platform::Single x, platform::Single y, int place, int count,
                          std::string_view decimalSeparator);

// One line of a table of values: x, the column separator, y and a newline, each single written
// as sampleReadout writes it.
std::string valuesLine(platform::Single x, platform::Single y, char columnSeparator,
                       std::string_view decimalSeparator);

// A table of values of the samples (anything with a single x and y, in order): a header line
// "x" and "y", then one line a sample. With a comma and a point it is the CSV the command line
// writes; with a tab and the locale's separator it pastes into a spreadsheet of that locale as
// two columns of numbers.
template <typename Samples>
std::string valuesTable(const Samples& samples, char columnSeparator,
                        std::string_view decimalSeparator) {
    std::string table = std::string("x") + columnSeparator + "y\n";
    for (const auto& sample : samples) {
        table += valuesLine(sample.x, sample.y, columnSeparator, decimalSeparator);
    }
    return table;
}

// The samples as CSV, "x,y" then "-9,0.4416735" and so on, the same bytes on every run.
template <typename Samples> std::string valuesCsv(const Samples& samples) {
    return valuesTable(samples, ',', ".");
}

// What a summary of a drawn curve tells: how many samples, the first and last x, where y is
// lowest and highest, and how many local maxima there are.
struct CurveSummary {
    int samples = 0;
    platform::Single firstX = 0, lastX = 0;
    platform::Single lowestX = 0, lowestY = 0;
    platform::Single highestX = 0, highestY = 0;
    int localMaxima = 0;
};

// The summary as one sentence, its numbers as sampleReadout writes them, in the locale's language.
std::string curveSummaryText(const CurveSummary& summary, std::string_view decimalSeparator);

// A point in user coordinates to two decimals, "x -8.97  y 0.86", a pixel being about 0.03 units
// wide; a coordinate that rounds to zero is written "0.00", never "-0.00".
std::string pointReadout(double x, double y, std::string_view decimalSeparator);

} // namespace text
