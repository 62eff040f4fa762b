#include "app/MemoryReserve.h"

#include "plotgraph/Identity.h"

#include <cstdio>
#include <cstdlib>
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

} // namespace

bool setMemoryAsideForFailures() {
    reserve = std::malloc(reserveSize);
    if (reserve == nullptr) {
        // Said as it stands: making the usual message would need memory too.
        std::fputs(PLOTGRAPH_NAME ": error 7: Out of memory\n", stderr);
        return false;
    }
    std::set_new_handler(giveBackReserveAndRaise);
    return true;
}

} // namespace app
