/*
 * Starts detached threads and turns the system's refusal of one into the program's numbered
 * out-of-memory error.
 */
#include "platform/ThreadStart.h"

#include "platform/MessagePattern.h"
#include "platform/Translation.h"

#include <system_error>
#include <thread>
#include <utility>

namespace platform {

RuntimeError noThreadError(const char* reason) {
    return {ErrorNumber::OutOfMemory,
            filledIn(translated("Out of memory: a thread could not be started (%s)"), {reason})};
}

void raiseNoThread(const char* reason) {
    throw noThreadError(reason);
}

void startDetachedThread(std::function<void()> work) {
    try {
        // The catch covers starting the thread; an exception thrown by work itself does not reach
        // it.
        std::thread(std::move(work)).detach();
    } catch (const std::system_error& error) {
        raiseNoThread(error.code().message().c_str());
    }
}

} // namespace platform
