#pragma once

#include <cfenv>
#include <string>

namespace platform {

// Whether the machine keeps IEEE 754's exception flags. WebAssembly keeps none (its C library
// defines no FE_INVALID and fetestexcept always answers 0): there the arithmetic of platform/
// raises the conditions itself, read from each operation's operands and result
// (platform/RaisedConditions.h), into a word of its own that stands for the flags.
#if defined(FE_INVALID) && defined(FE_DIVBYZERO) && defined(FE_OVERFLOW)
inline constexpr bool MachineKeepsFlags = true;
// The floating-point conditions that stop a plot; underflow and inexact results never do.
enum FloatingPointCondition : int {
    InvalidOperation = FE_INVALID,
    DivisionByZero = FE_DIVBYZERO,
    FloatingPointOverflow = FE_OVERFLOW,
};
// The conditions no check reads.
inline constexpr int UncheckedConditions = FE_UNDERFLOW | FE_INEXACT;
#else
inline constexpr bool MachineKeepsFlags = false;
enum FloatingPointCondition : int {
    InvalidOperation = 1,
    DivisionByZero = 4,
    FloatingPointOverflow = 8,
};
inline constexpr int UncheckedConditions = 0;
#endif

inline constexpr int CheckedConditions = InvalidOperation | DivisionByZero | FloatingPointOverflow;

// Raises the given conditions, as an operation that met them does.
void raiseFloatingPointConditions(int conditions);

// The checked conditions raised since the last clearing.
int raisedFloatingPointConditions();

// Forgets the checked floating-point conditions raised so far.
void clearFloatingPointFlags();

// Raises the floating-point error when a checked condition has been raised since the last clearing.
void checkFloatingPointFlags();

// Makes the value be computed before anything that follows, so that the optimiser cannot move the
// operation that produced it, or the flags it raises, past the next check or drop it unused.
template <typename Value> inline void computeNow(Value& value) {
    asm volatile("" : "+m"(value) : : "memory");
}

// Names the raised checked conditions, for the floating-point error's message.
std::string describeConditions(int conditions);

} // namespace platform
