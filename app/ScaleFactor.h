#pragma once

#include <string>

// What is wrong with the scale factor the user asks the window's toolkit for, QT_SCALE_FACTOR,
// or nothing when it is a positive finite number or not given (empty counts as not given, as the
// toolkit reads it). The toolkit itself crashes on a negative factor and hangs on zero, so the
// window is not opened with one.
std::string scaleFactorProblem();
