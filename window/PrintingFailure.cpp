#include "window/PrintingFailure.h"

#include "platform/RuntimeError.h"
#include "platform/Translation.h"
#include "window/ErrorBox.h"
#include "window/UnhandledErrors.h"
#include "window/WindowText.h"

#include <QCoreApplication>

#include <new>

namespace window {

void reportPrintingFailure(QWidget& parent, const platform::RuntimeError& error) {
    const QString description = QString::fromStdString(platform::describeError(error));
    writeProblemLine(QCoreApplication::applicationName().toStdString(), description);
    try {
        showErrorBox(&parent,
                     windowText(platform::translated("The picture could not be printed.\n\n%s"),
                                {description}));
    } catch (const std::bad_alloc&) {
        // Memory ran out again, for the box itself: the line above has said it, and the window
        // goes on.
    }
}

} // namespace window
