// Loaded with LD_PRELOAD in front of the C library: makes one allocation of the program fail, the
// one its environment picks, so that a test can see what the program does when memory runs out
// at that point. Everything else goes straight to the C library's allocator.
//
//   PLOTGRAPH_FAIL_ALLOCATION=N  fail the N-th allocation that the filters below let count (1 when
//                                only a filter is given)
//   PLOTGRAPH_FAIL_AT_LEAST=S    count only allocations of at least S bytes
//   PLOTGRAPH_FAIL_FROM=TEXT[:TEXT...]  count only allocations asked for by code in a loaded file
//                                whose path holds one of the texts, such as libfreetype or the
//                                program's own path
//   PLOTGRAPH_ALLOCATION_REPORT=FILE  at exit, write there how many allocations counted and
//                                whether one was made to fail
//   PLOTGRAPH_ALLOCATION_LOG=FILE  write there each counted allocation's number, size and the
//                                file that asked for it, to find the points worth failing
//
// No allocation may happen in here, and nothing here may throw: it runs inside malloc.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
}

namespace {

struct Choice {
    bool read = false;
    bool active = false;
    unsigned long failing = 0;
    std::size_t atLeast = 0;
    const char* from = nullptr;
};

Choice choice;
int logDescriptor = -1;
unsigned long counted = 0;
bool failed = false;
// Set while a question in here might allocate itself, so that it is not counted.
bool inside = false;

void readChoice() {
    choice.read = true;
    const char* failing = std::getenv("PLOTGRAPH_FAIL_ALLOCATION");
    const char* atLeast = std::getenv("PLOTGRAPH_FAIL_AT_LEAST");
    choice.from = std::getenv("PLOTGRAPH_FAIL_FROM");
    choice.atLeast = atLeast != nullptr ? std::strtoul(atLeast, nullptr, 10) : 0;
    choice.failing = failing != nullptr ? std::strtoul(failing, nullptr, 10) : 1;
    choice.active = failing != nullptr || atLeast != nullptr || choice.from != nullptr;
    if (choice.from != nullptr && *choice.from == '\0') {
        choice.from = nullptr;
    }
    if (const char* log = std::getenv("PLOTGRAPH_ALLOCATION_LOG")) {
        logDescriptor = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }
}

// Whether the file's path holds one of the colon-separated texts.
bool holdsOneOf(const char* path, const char* texts) {
    for (const char* text = texts; *text != '\0';) {
        const char* end = std::strchr(text, ':');
        const std::size_t length = end != nullptr ? std::size_t(end - text) : std::strlen(text);
        for (const char* at = path; length != 0 && *at != '\0'; ++at) {
            if (std::strncmp(at, text, length) == 0) {
                return true;
            }
        }
        text += length + (end != nullptr ? 1 : 0);
    }
    return false;
}

const char* fileOf(const void* caller) {
    Dl_info info{};
    inside = true;
    const bool found = dladdr(caller, &info) != 0 && info.dli_fname != nullptr;
    inside = false;
    return found ? info.dli_fname : "?";
}

void log(std::size_t size, const void* caller) {
    char line[512];
    const int length =
        std::snprintf(line, sizeof line, "%lu %zu %s\n", counted, size, fileOf(caller));
    if (length > 0 &&
        write(logDescriptor, line, std::min(std::size_t(length), sizeof line - 1)) < 0) {
        logDescriptor = -1;
    }
}

// Whether this allocation is the one to fail; counts it when the filters let it count.
bool shouldFail(std::size_t size, const void* caller) {
    if (inside) {
        return false;
    }
    if (!choice.read) {
        readChoice();
    }
    if (size < choice.atLeast ||
        (choice.from != nullptr && !holdsOneOf(fileOf(caller), choice.from))) {
        return false;
    }
    ++counted;
    if (logDescriptor >= 0) {
        log(size, caller);
    }
    if (!choice.active || failed || counted != choice.failing) {
        return false;
    }
    failed = true;
    errno = ENOMEM;
    return true;
}

// Written with the system's calls alone: stdio might allocate, and the program may be ending.
__attribute__((destructor)) void report() {
    const char* file = std::getenv("PLOTGRAPH_ALLOCATION_REPORT");
    if (file == nullptr) {
        return;
    }
    char text[64];
    const int length =
        std::snprintf(text, sizeof text, "%lu %s\n", counted, failed ? "failed" : "none-failed");
    const int descriptor = open(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor >= 0) {
        if (write(descriptor, text, std::size_t(length)) != length) {
            unlink(file);
        }
        close(descriptor);
    }
}

} // namespace

#define CALLER __builtin_return_address(0)
#define EXPORTED extern "C" __attribute__((visibility("default")))

EXPORTED void* malloc(std::size_t size) {
    return shouldFail(size, CALLER) ? nullptr : __libc_malloc(size);
}

EXPORTED void* calloc(std::size_t count, std::size_t size) {
    const std::size_t total =
        size != 0 && count > std::size_t(-1) / size ? std::size_t(-1) : count * size;
    return shouldFail(total, CALLER) ? nullptr : __libc_calloc(count, size);
}

EXPORTED void* realloc(void* pointer, std::size_t size) {
    return shouldFail(size, CALLER) ? nullptr : __libc_realloc(pointer, size);
}

EXPORTED void* memalign(std::size_t alignment, std::size_t size) {
    return shouldFail(size, CALLER) ? nullptr : __libc_memalign(alignment, size);
}

EXPORTED void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return shouldFail(size, CALLER) ? nullptr : __libc_memalign(alignment, size);
}

EXPORTED int posix_memalign(void** result, std::size_t alignment, std::size_t size) {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) {
        return EINVAL;
    }
    if (shouldFail(size, CALLER)) {
        return ENOMEM;
    }
    void* pointer = __libc_memalign(alignment, size);
    if (pointer == nullptr) {
        return ENOMEM;
    }
    *result = pointer;
    return 0;
}

EXPORTED void* valloc(std::size_t size) {
    return shouldFail(size, CALLER) ? nullptr : __libc_valloc(size);
}

EXPORTED void* pvalloc(std::size_t size) {
    return shouldFail(size, CALLER) ? nullptr : __libc_pvalloc(size);
}
