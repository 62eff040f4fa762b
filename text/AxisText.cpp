#include "text/AxisText.h"

#include "platform/MessagePattern.h"
#include "platform/Translation.h"
#include "text/NumberText.h"

namespace platform {

std::string axisText(Axis axis, Single from, Single to, std::string_view formula) {
    if (axis == Axis::X) {
        return filledIn(translated("x axis, horizontal: from %s to %s, a tick and a number at "
                                   "every integer; it shows where each sample is taken."),
                        {shortestText(from), shortestText(to)});
    }
    return filledIn(translated("y axis, vertical: from %s to %s, a tick and a number at every "
                               "integer; it shows the value of the curve, %s."),
                    {shortestText(from), shortestText(to), std::string(formula)});
}

} // namespace platform
