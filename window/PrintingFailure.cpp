/*
 * Puts the error into printing's one message pattern and leaves telling it, over the parent
 * window, to reportError.
 */
#include "window/PrintingFailure.h"

#include "platform/RuntimeError.h"
#include "platform/Translation.h"
#include "window/ErrorBox.h"
#include "window/UnhandledErrors.h"

namespace window {

void reportPrintingFailure(QWidget& parent, const platform::RuntimeError& error) {
    reportError(&parent, platform::translated("The picture could not be printed.\n\n%s"), error);
}

} // namespace window
