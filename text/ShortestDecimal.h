#pragma once

#include <string>

namespace text {

// std::to_chars's text of the number where the C++ library lacks it for floating point: the
// fewest significant digits that read back as the very number (subnormals included), written
// fixed or in scientific notation, whichever is shorter (fixed on a tie): "255", "-8.99", "1e-10",
// "-3.5e+20", "-0", "inf", "nan". Made with the C library's correctly rounded printf and
// strtof/strtod, in the C library's own "C" numbers.
std::string shortestDecimal(float number);
std::string shortestDecimal(double number);

} // namespace text
