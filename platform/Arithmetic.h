#pragma once

#include "platform/FloatingPointFlags.h"
#include "platform/RaisedConditions.h"
#include "platform/Types.h"

namespace platform {

// Raises what an operation met, where the machine keeps no flags to have raised it.
inline void raiseWithoutFlags(int conditions) {
    if (conditions != 0) {
        raiseFloatingPointConditions(conditions);
    }
}

// The curve's own operations, each raising its conditions on any machine: where it keeps flags,
// the operation alone; else the operation, then what its operands and result tell it met.
inline Double sum(Double left, Double right) {
    const Double result = left + right;
    if constexpr (!MachineKeepsFlags) {
        raiseWithoutFlags(conditions::ofSum(left, right, result));
    }
    return result;
}

inline Single sum(Single left, Single right) {
    const Single result = left + right;
    if constexpr (!MachineKeepsFlags) {
        raiseWithoutFlags(conditions::ofSum(left, right, result));
    }
    return result;
}

inline Double product(Double left, Double right) {
    const Double result = left * right;
    if constexpr (!MachineKeepsFlags) {
        raiseWithoutFlags(conditions::ofProduct(left, right, result));
    }
    return result;
}

inline Double quotient(Double dividend, Double divisor) {
    const Double result = dividend / divisor;
    if constexpr (!MachineKeepsFlags) {
        raiseWithoutFlags(conditions::ofQuotient(dividend, divisor, result));
    }
    return result;
}

inline Double widened(Single value) {
    const Double result = value;
    if constexpr (!MachineKeepsFlags) {
        raiseWithoutFlags(conditions::ofWidening(value));
    }
    return result;
}

inline Single roundedToSingle(Double value) {
    const auto result = static_cast<Single>(value);
    if constexpr (!MachineKeepsFlags) {
        raiseWithoutFlags(conditions::ofRoundingToSingle(value, result));
    }
    return result;
}

// Base raised to exponent; an integral exponent takes a negative base.
Double power(Double base, Double exponent);

// Cosine of an angle in radians.
Double cosine(Double radians);

// The test of a counted loop over singles: go on while the counter has not passed the end.
bool loopContinues(Single counter, Single end, Single step);

// counter + 1, raising the overflow error where a 16-bit counter would wrap.
Integer incrementChecked(Integer counter);

} // namespace platform
