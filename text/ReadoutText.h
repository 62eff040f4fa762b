#pragma once

#include "platform/Types.h"

#include <string>
#include <string_view>

namespace platform {

// A sample as the window reads it out, "x -8.99  y 0.8784565": each single in the shortest form
// that reads back as the same single, as the call listing writes it, with the decimal separator
// given.
std::string sampleReadout(Single x, Single y, std::string_view decimalSeparator);

// A point in user coordinates to two decimals, "x -8.97  y 0.86", a pixel being about 0.03 units
// wide; a coordinate that rounds to zero is written "0.00", never "-0.00".
std::string pointReadout(double x, double y, std::string_view decimalSeparator);

} // namespace platform
