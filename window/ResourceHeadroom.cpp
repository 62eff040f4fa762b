/*
 * Tries out descriptors, threads and addresses by really taking them and giving them back before
 * it returns or raises, so an answer holds only for that moment. The three checks share no state
 * and can be called in any order.
 */
#include "window/ResourceHeadroom.h"

#include "platform/MessagePattern.h"
#include "platform/RuntimeError.h"
#include "platform/ThreadStart.h"
#include "platform/Translation.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <latch>
#include <string>

namespace window {
namespace {

// Bounds the array below: a request for 300 is tried, and reported, as 256.
constexpr int mostDescriptorsTried = 256;

std::string limitOfDescriptors() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return "?";
    }
    return std::to_string(limit.rlim_cur);
}

void* waitForTheOthers(void* started) {
    static_cast<std::latch*>(started)->wait();
    return nullptr;
}

} // namespace

void requireFreeDescriptors(int count) {
    count = std::min(count, mostDescriptorsTried);
    std::array<int, mostDescriptorsTried> opened{};
    int made = 0;
    int first = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (first >= 0) {
        opened[made++] = first;
        while (made < count) {
            // Each duplicate takes a descriptor number of its own, counted against the limit,
            // without opening the path again.
            const int copy = fcntl(first, F_DUPFD_CLOEXEC, 0);
            if (copy < 0) {
                break;
            }
            opened[made++] = copy;
        }
    }
    // Kept before the closes below, which may change errno.
    const int failure = errno;
    for (int index = 0; index < made; ++index) {
        close(opened[index]);
    }
    if (made == count) {
        return;
    }
    if (failure != EMFILE && failure != ENFILE) {
        platform::raiseOutOfMemory();
    }
    throw platform::RuntimeError(
        platform::ErrorNumber::TooManyFiles,
        platform::filledIn(platform::translated(
                               "Too many files: %s more file descriptors are needed, and the limit "
                               "(ulimit -n) of %s leaves %s"),
                           {std::to_string(count), limitOfDescriptors(), std::to_string(made)}));
}

void requireThreads(int count) {
    // Holds each new thread until all are made; threads that ended at once could make room for
    // later ones, and the count would prove nothing.
    std::latch started(1);
    std::array<pthread_t, 8> threads{};
    count = std::min<int>(count, threads.size());
    int made = 0;
    int failure = 0;
    while (made < count) {
        failure = pthread_create(&threads[made], nullptr, waitForTheOthers, &started);
        if (failure != 0) {
            break;
        }
        ++made;
    }
    // Has to come before the joins, also after a failed start, or they would wait for ever.
    started.count_down();
    for (int index = 0; index < made; ++index) {
        pthread_join(threads[index], nullptr);
    }
    if (made < count) {
        platform::raiseNoThread(std::strerror(failure));
    }
}

void requireAddressSpace(std::size_t bytes) {
    // Reserves addresses alone: PROT_NONE pages cannot be touched, and MAP_NORESERVE asks for no
    // swap space behind them.
    void* tried =
        mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (tried == MAP_FAILED) {
        platform::raiseOutOfMemory();
    }
    munmap(tried, bytes);
}

} // namespace window
