#pragma once

// Everything the plot relies on of its platform: value types, the drawing area, the arithmetic
// helpers, the floating-point flags and the errors.
#include "platform/Arithmetic.h"
#include "platform/DrawingArea.h"
#include "platform/FloatingPointFlags.h"
#include "platform/RuntimeError.h"
#include "platform/Types.h"
