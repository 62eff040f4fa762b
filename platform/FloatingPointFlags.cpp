#include "platform/FloatingPointFlags.h"

#include "platform/MessagePattern.h"
#include "platform/RuntimeError.h"
#include "platform/Translation.h"

#include <string>
#include <utility>

namespace platform {

namespace {

// Where the machine keeps no flags, the conditions the arithmetic raised itself.
int conditionsWithoutFlags = 0;

} // namespace

void raiseFloatingPointConditions(int conditions) {
    if constexpr (MachineKeepsFlags) {
        std::feraiseexcept(conditions);
    } else {
        conditionsWithoutFlags |= conditions & CheckedConditions;
    }
}

int raisedFloatingPointConditions() {
    if constexpr (MachineKeepsFlags) {
        return std::fetestexcept(CheckedConditions);
    } else {
        return conditionsWithoutFlags;
    }
}

void clearFloatingPointFlags() {
    if constexpr (MachineKeepsFlags) {
        // feclearexcept rewrites the whole x87 environment, which costs more than a sample's own
        // arithmetic; so the flags are cleared only when a checked condition is raised. The
        // others (inexact, underflow) may stay raised: no check reads them.
        if (std::fetestexcept(CheckedConditions) != 0) {
            std::feclearexcept(FE_ALL_EXCEPT);
        }
    } else {
        conditionsWithoutFlags = 0;
    }
}

void checkFloatingPointFlags() {
    const int raised = raisedFloatingPointConditions();
    if (raised != 0) {
        throw RuntimeError(
            ErrorNumber::FloatingPoint,
            filledIn(translated("Floating-point error: %s"), {describeConditions(raised)}));
    }
}

std::string describeConditions(int conditions) {
    // Every combination as a whole phrase, so that a translation can word each as its language
    // joins them.
    const std::pair<int, const char*> phrases[] = {
        {InvalidOperation, translated("invalid operation")},
        {DivisionByZero, translated("division by zero")},
        {FloatingPointOverflow, translated("overflow")},
        {InvalidOperation | DivisionByZero, translated("invalid operation and division by zero")},
        {InvalidOperation | FloatingPointOverflow, translated("invalid operation and overflow")},
        {DivisionByZero | FloatingPointOverflow, translated("division by zero and overflow")},
        {CheckedConditions, translated("invalid operation and division by zero and overflow")},
    };
    for (const auto& [combination, phrase] : phrases) {
        if ((conditions & CheckedConditions) == combination) {
            return phrase;
        }
    }
    return translated("no condition");
}

} // namespace platform
