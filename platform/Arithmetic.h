#pragma once

#include "platform/Types.h"

namespace platform {

// Base raised to exponent; an integral exponent takes a negative base.
Double power(Double base, Double exponent);

// Cosine of an angle in radians.
Double cosine(Double radians);

// The test of a counted loop over singles: go on while the counter has not passed the end.
bool loopContinues(Single counter, Single end, Single step);

// counter + 1, raising the overflow error where a 16-bit counter would wrap.
Integer incrementChecked(Integer counter);

} // namespace platform
