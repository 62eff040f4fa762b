/*
 * Builds and throws the program's numbered errors, and words them for the user. Messages are
 * translated when the error is thrown, so describeError() translates only the frame around the
 * finished message.
 */
#include "platform/RuntimeError.h"

#include "platform/MessagePattern.h"
#include "platform/Translation.h"

namespace platform {

// The base class keeps its own copy of the message, so a temporary string may be passed.
RuntimeError::RuntimeError(ErrorNumber number, const std::string& message)
    : std::runtime_error(message), number_(number) {}

RuntimeError::~RuntimeError() = default;

std::string describeError(const RuntimeError& error) {
    return filledIn(translated("error %s: %s"),
                    {std::to_string(static_cast<int>(error.number())), error.what()});
}

const char* operationName(DrawingOperation operation) {
    switch (operation) {
    case DrawingOperation::Scale:
        return "Scale";
    case DrawingOperation::PSet:
        return "PSet";
    case DrawingOperation::Line:
        return "Line";
    }
    // Reached only by a value outside the enumerators, which a cast can produce.
    return translated("unknown drawing call");
}

void raiseOverflowError() {
    throw RuntimeError(ErrorNumber::Overflow,
                       translated("Overflow: a 16-bit counter went past 32767"));
}

void raiseOutOfMemory() {
    throw RuntimeError(ErrorNumber::OutOfMemory, translated("Out of memory"));
}

void raiseDrawingCallError(DrawingOperation operation, Status status) {
    // Status -5 from Line gives error 480, "Drawing call Line failed with status -5" when
    // untranslated.
    throw RuntimeError(ErrorNumber::DrawingCallFailed,
                       filledIn(translated("Drawing call %s failed with status %s"),
                                {operationName(operation), std::to_string(status)}));
}

} // namespace platform
