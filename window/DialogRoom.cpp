#include "window/DialogRoom.h"

#include "platform/RuntimeError.h"
#include "platform/Translation.h"
#include "window/ResourceHeadroom.h"
#include "window/UnhandledErrors.h"

#include <cstddef>

namespace platform {
namespace {

// Measured: Save As opens 7 descriptors (its folder watch, GLib's wakeups of its threads, the
// icon and MIME caches); the print dialog a few more for the print server's connections.
constexpr int DialogDescriptors = 16;
// The print dialog with its queue list and file model maps about this much, its icons included.
constexpr std::size_t DialogAddressSpace = std::size_t(64) << 20;

} // namespace

bool roomForDialog(QWidget& window) {
    try {
        requireFreeDescriptors(DialogDescriptors);
        requireAddressSpace(DialogAddressSpace);
        return true;
    } catch (const RuntimeError& error) {
        reportError(&window, translated("Run-time error.\n\n%s"), error);
        return false;
    }
}

} // namespace platform
