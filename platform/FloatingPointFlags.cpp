#include "platform/FloatingPointFlags.h"

#include "platform/RuntimeError.h"

#include <string>
#include <utility>

namespace platform {

void clearFloatingPointFlags() {
    // feclearexcept rewrites the whole x87 environment, which costs more than a sample's own
    // arithmetic; so the flags are cleared only when a checked condition is raised. The others
    // (inexact, underflow) may stay raised: no check reads them.
    if (std::fetestexcept(CheckedConditions) != 0) {
        std::feclearexcept(FE_ALL_EXCEPT);
    }
}

void checkFloatingPointFlags() {
    const int raised = std::fetestexcept(CheckedConditions);
    if (raised != 0) {
        throw RuntimeError(ErrorNumber::FloatingPoint,
                           std::string("Floating-point error: ") + describeConditions(raised));
    }
}

std::string describeConditions(int conditions) {
    const std::pair<int, const char*> names[] = {{InvalidOperation, "invalid operation"},
                                                 {DivisionByZero, "division by zero"},
                                                 {FloatingPointOverflow, "overflow"}};
    std::string text;
    for (const auto& [condition, name] : names) {
        if ((conditions & condition) != 0) {
            text += text.empty() ? name : std::string(" and ") + name;
        }
    }
    return text.empty() ? "no condition" : text;
}

} // namespace platform
