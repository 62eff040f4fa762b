#pragma once

#include "picture/RecordingArea.h"

#include <iosfwd>

// Runs one plot into the recording area and writes its drawing calls to out, one a line, also when
// the plot stops early; the error then goes to errors. Returns the process exit status.
int listPlotCalls(platform::RecordingArea& area, std::ostream& out, std::ostream& errors);
