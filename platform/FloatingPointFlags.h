#pragma once

#include <cfenv>
#include <string>

// A machine without floating-point exception flags (WebAssembly) defines no names for them: the
// conditions keep numbers of their own there, which no flag ever raises.
#if !defined(FE_INVALID)
#define FE_INVALID 1
#define FE_DIVBYZERO 4
#define FE_OVERFLOW 8
#endif

namespace platform {

// The floating-point conditions that stop a plot; underflow and inexact results never do.
enum FloatingPointCondition : int {
    InvalidOperation = FE_INVALID,
    DivisionByZero = FE_DIVBYZERO,
    FloatingPointOverflow = FE_OVERFLOW,
};

inline constexpr int CheckedConditions = InvalidOperation | DivisionByZero | FloatingPointOverflow;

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
