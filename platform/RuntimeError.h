#pragma once

#include "platform/Types.h"

#include <new>
#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

// The numbered errors a plot can stop with.
enum class ErrorNumber : int {
    Overflow = 6,
    OutOfMemory = 7,
    FloatingPoint = 16,
    CannotReadFile = 53,
    TooManyFiles = 67,
    CannotWriteFile = 75,
    DrawingCallFailed = 480,
    PrinterError = 482,
};

// The one error type of the program: a number and a plain message.
class RuntimeError : public std::runtime_error {
  public:
    RuntimeError(ErrorNumber number, const std::string& message);
    // Out of line, so that the type's information is in the core only.
    ~RuntimeError() override;

    ErrorNumber number() const { return number_; }

  private:
    ErrorNumber number_;
};

// "error N: message", the form in which an error reaches the user.
std::string describeError(const RuntimeError& error);

// The drawing calls whose status is checked.
enum class DrawingOperation { Scale, PSet, Line };

const char* operationName(DrawingOperation operation);

// Raises the overflow error of a 16-bit counter.
[[noreturn]] void raiseOverflowError();

// Raises the out-of-memory error: a buffer the program needs could not be allocated.
[[noreturn]] void raiseOutOfMemory();

// Runs call and gives its result, memory running out raised as the out-of-memory error. Only
// where a call from outside enters the program (the command line's main, the window's handling
// of an event, the sound player's thread): below them std::bad_alloc passes, and so do C frames
// never, which translate it where they call back.
template <typename Call> decltype(auto) translatingOutOfMemory(Call&& call) {
    try {
        return std::forward<Call>(call)();
    } catch (const std::bad_alloc&) {
        raiseOutOfMemory();
    }
}

// Raises the error for a drawing call that returned a failed status.
[[noreturn]] void raiseDrawingCallError(DrawingOperation operation, Status status);

// Raises the drawing call's error when its status is a failure.
inline void checkStatus(Status status, DrawingOperation operation) {
    if (isFailure(status)) {
        raiseDrawingCallError(operation, status);
    }
}

} // namespace platform
