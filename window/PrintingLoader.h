#pragma once

#include "window/PrintingEntry.h"

namespace window {

// Printing, from the module of its own that holds it and Qt Print Support, opened the first time
// it is asked for, so that a window that never prints never maps them. Raises the printer error
// with the loader's line when the module cannot be opened; the next call tries again.
const PrintingEntry& printing();

} // namespace window
