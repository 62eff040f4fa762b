/*
 * Fills the two ends of an axis's range, and for the y axis the curve's formula too, into a
 * translated sentence.
 */
#include "text/AxisText.h"

#include "platform/MessagePattern.h"
#include "platform/Translation.h"
#include "text/NumberText.h"

namespace text {

std::string axisText(Axis axis, platform::Single from, platform::Single to,
                     std::string_view formula) {
    // The formula goes unused here, as this sentence has two placeholders; the y sentence takes it
    // as its third.
    if (axis == Axis::X) {
        return platform::filledIn(
            platform::translated("x axis, horizontal: from %s to %s, a tick and a number at "
                                 "every integer; it shows where each sample is taken."),
            {shortestText(from), shortestText(to)});
    }
    return platform::filledIn(
        platform::translated("y axis, vertical: from %s to %s, a tick and a number at every "
                             "integer; it shows the value of the curve, %s."),
        {shortestText(from), shortestText(to), std::string(formula)});
}

} // namespace text
