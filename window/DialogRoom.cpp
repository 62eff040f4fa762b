#include "window/DialogRoom.h"

#include "platform/RuntimeError.h"
#include "platform/Translation.h"
#include "window/ResourceHeadroom.h"
#include "window/UnhandledErrors.h"

#include <cstddef>

namespace window {
namespace {

// Measured: Save As opens 7 descriptors (its folder watch, GLib's wakeups of its threads, the
// icon and MIME caches); the print dialog a few more for the print server's connections.
constexpr int DialogDescriptors = 16;
// Measured under ulimit -v: Save As and Print to File take up to 32 MiB with their file model and
// icons; the print dialog maps about 85 MiB more, Qt Print Support and the CUPS library with it,
// and GLib ends the program where an allocation of its fails meanwhile.
constexpr std::size_t FilesAddressSpace = std::size_t(48) << 20;
constexpr std::size_t PrintingAddressSpace = std::size_t(128) << 20;

} // namespace

bool roomForDialog(QWidget& window, DialogKind kind) {
    try {
        requireFreeDescriptors(DialogDescriptors);
        requireAddressSpace(kind == DialogKind::Printing ? PrintingAddressSpace
                                                         : FilesAddressSpace);
        return true;
    } catch (const platform::RuntimeError& error) {
        reportError(&window, platform::translated("Run-time error.\n\n%s"), error);
        return false;
    }
}

bool roomBesidesADialog(std::size_t bytes) {
    try {
        requireAddressSpace(bytes + PrintingAddressSpace);
        return true;
    } catch (const platform::RuntimeError&) {
        return false;
    }
}

} // namespace window
