#include "platform/Arithmetic.h"

#include "platform/RuntimeError.h"

#include <cmath>

namespace platform {

Double power(Double base, Double exponent) {
    return std::pow(base, exponent);
}

Double cosine(Double radians) {
    return std::cos(radians);
}

bool loopContinues(Single counter, Single end, Single step) {
    return step >= 0 ? counter <= end : counter >= end;
}

Integer incrementChecked(Integer counter) {
    Integer next = 0;
    if (__builtin_add_overflow(counter, Integer{1}, &next)) {
        raiseOverflowError();
    }
    return next;
}

} // namespace platform
