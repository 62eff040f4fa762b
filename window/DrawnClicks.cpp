#include "window/DrawnClicks.h"

#include <utility>

namespace platform {

void DrawnClicks::tell(std::shared_ptr<const DrawnClick> click) {
    last_ = std::move(click);
    emit drawn(last_);
}

} // namespace platform
