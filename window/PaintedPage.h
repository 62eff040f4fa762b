#pragma once

#include <functional>

class QPaintDevice;
class QPainter;

namespace window {

enum class PageEnd { Ended, NotStarted, NotFinished };

// Paints on the device with a painter of its own, which it then ends. Qt's painting and PDF writing
// raise std::bad_alloc where their memory runs out; it is raised on from here once the painter has
// been ended, or, where ending it runs out too, once the painter has been left as it is: a painter
// destroyed while active ends itself, which may run out again while the error unwinds and so end
// the program. Ends NotStarted when the painter could not begin, NotFinished when it could not end.
PageEnd paintPage(QPaintDevice& device, const std::function<void(QPainter&)>& paint);

} // namespace window
