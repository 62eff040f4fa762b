#pragma once

#include "platform/DrawingArea.h"

#include <functional>
#include <iosfwd>

namespace app {

// Runs plot once into a recording area and writes its drawing calls to out, one a line, also when
// the plot stops early; the error then goes to errors. Returns the process exit status.
int listPlotCalls(const std::function<void(platform::DrawingArea&)>& plot, std::ostream& out,
                  std::ostream& errors);

} // namespace app
