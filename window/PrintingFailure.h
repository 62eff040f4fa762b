#pragma once

class QWidget;

namespace platform {
class RuntimeError;
}

namespace window {

// Says that the picture could not be printed and why: one line on standard error and a message
// box over parent. Where memory runs out for the box too, the line alone says it.
void reportPrintingFailure(QWidget& parent, const platform::RuntimeError& error);

} // namespace window
