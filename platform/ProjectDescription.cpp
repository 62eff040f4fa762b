/*
 * Finds a form's control by scanning in stored order.
 */
#include "platform/ProjectDescription.h"

namespace platform {

const ControlDescription* FormDescription::control(const std::string& controlName) const {
    for (const auto& described : controls) {
        if (described.name == controlName) {
            // Points into controls, so changing that vector can invalidate it.
            return &described;
        }
    }
    return nullptr;
}

} // namespace platform
