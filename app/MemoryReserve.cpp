#include "app/MemoryReserve.h"

#include "plotgraph/Identity.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

namespace app {

namespace {

// Room for the exception objects, the message and the unwinding of one failure.
constexpr std::size_t reserveSize = 64 * 1024;

void* reserve = nullptr;

// Called by operator new when it finds no memory.
void giveBackReserveAndRaise() {
    std::free(reserve);
    reserve = nullptr;
    throw std::bad_alloc();
}

// Called for an exception that no frame caught: memory running out in a thread of a library's own
// (Qt's event reader and bus threads allocate while the window works), where nobody can catch it.
// Said as out of memory in one line, and the program ends with status 1 rather than a signal.
[[noreturn]] void endUncaught() {
    try {
        if (const std::exception_ptr uncaught = std::current_exception()) {
            std::rethrow_exception(uncaught);
        }
    } catch (const std::bad_alloc&) {
        std::fputs(PLOTGRAPH_NAME ": error 7: Out of memory\n", stderr);
        std::_Exit(1);
    } catch (...) {
    }
    std::abort();
}

} // namespace

bool setMemoryAsideForFailures() {
    reserve = std::malloc(reserveSize);
    if (reserve == nullptr) {
        // Said as it stands: making the usual message would need memory too.
        std::fputs(PLOTGRAPH_NAME ": error 7: Out of memory\n", stderr);
        return false;
    }
    std::set_new_handler(giveBackReserveAndRaise);
    std::set_terminate(endUncaught);
    return true;
}

} // namespace app
