#pragma once

#include "picture/CurvePoint.h"

#include <vector>

class QMimeData;

namespace window {

// The samples as the clipboard offers them: text/csv as the command line writes a .csv file, and
// text/plain with a tab between x and y and the locale's decimal separator, which a spreadsheet
// of that locale pastes as two columns of numbers.
QMimeData* valuesMimeData(const std::vector<picture::CurvePoint>& samples);

} // namespace window
