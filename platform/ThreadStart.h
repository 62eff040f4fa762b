#pragma once

#include "platform/RuntimeError.h"

#include <functional>

namespace platform {

// Runs work in a detached thread of its own. Where the system gives no thread (its memory, or
// its count of threads, runs short), raises the out-of-memory error naming that, so that the
// action that asked for it fails with a message and the next one tries again.
void startDetachedThread(std::function<void()> work);

// That same error, for a thread that could not be started for the reason given.
RuntimeError noThreadError(const char* reason);
[[noreturn]] void raiseNoThread(const char* reason);

} // namespace platform
