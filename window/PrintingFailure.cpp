#include "window/PrintingFailure.h"

#include "platform/RuntimeError.h"
#include "platform/Translation.h"
#include "window/UnhandledErrors.h"

namespace platform {

void reportPrintingFailure(QWidget& parent, const RuntimeError& error) {
    reportError(&parent, translated("The picture could not be printed.\n\n%s"), error);
}

} // namespace platform
