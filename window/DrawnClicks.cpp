/*
 * Stores the click before announcing it, so a receiver calling last() already gets the new one.
 */
#include "window/DrawnClicks.h"

#include <utility>

namespace window {

void DrawnClicks::tell(std::shared_ptr<const picture::DrawnClick> click) {
    last_ = std::move(click);
    emit drawn(last_);
}

} // namespace window
