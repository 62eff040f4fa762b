/*
 * Builds the curve's value from one shared step sequence, with or without floating-point flag
 * checks.
 */
#include "plot/GraphValueSteps.h"
#include "plot/Plot.h"

namespace plot {

platform::Single GraphValue(platform::Single x) {
    return graphValueSteps(x, platform::checkFloatingPointFlags);
}

platform::Single GraphValueUnchecked(platform::Single x) {
    return graphValueSteps(x, [] {});
}

} // namespace plot
