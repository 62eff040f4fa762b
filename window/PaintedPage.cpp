#include "window/PaintedPage.h"

#include <QPainter>

#include <memory>
#include <new>

namespace window {

PageEnd paintPage(QPaintDevice& device, const std::function<void(QPainter&)>& paint) {
    auto painter = std::make_unique<QPainter>();
    try {
        if (!painter->begin(&device)) {
            return PageEnd::NotStarted;
        }
        paint(*painter);
        return painter->end() ? PageEnd::Ended : PageEnd::NotFinished;
    } catch (const std::bad_alloc&) {
        try {
            if (painter->isActive()) {
                painter->end();
            }
        } catch (const std::bad_alloc&) {
            // Still active: see below.
        }
        if (painter->isActive()) {
            // Never destroyed: what its destructor would do is what just ran out of memory. The
            // few bytes of a failed page are the price of a window that goes on.
            static_cast<void>(painter.release());
        }
        throw;
    }
}

} // namespace window
