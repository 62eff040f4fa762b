// Loaded in front of the C library: fails what a process short of memory or threads cannot have,
// while a file a test names exists, so that the test can let the window come up and then fail the
// one action it looks at, and let the next one through.
//
//   PLOTGRAPH_FAIL_THREADS_WHILE=FILE   pthread_create fails with EAGAIN while FILE exists
//   PLOTGRAPH_FAIL_SHARED_MAPS_WHILE=FILE  a writable shared mapping of a descriptor (the X
//                                       server's shared memory) fails with ENOMEM while FILE exists

#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// Looked at as a system call: the C library's access() is fine too, but this keeps the check
// free of anything the library might do besides.
bool switchedOn(const char* variable) {
    const char* file = std::getenv(variable);
    return file != nullptr && *file != '\0' && syscall(SYS_faccessat, AT_FDCWD, file, F_OK) == 0;
}

using ThreadStart = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

} // namespace

extern "C" __attribute__((visibility("default"))) int
pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
               void* argument) {
    static const auto real = reinterpret_cast<ThreadStart>(dlsym(RTLD_NEXT, "pthread_create"));
    if (switchedOn("PLOTGRAPH_FAIL_THREADS_WHILE")) {
        return EAGAIN;
    }
    return real(thread, attributes, start, argument);
}

extern "C" __attribute__((visibility("default"))) void*
mmap(void* address, size_t length, int protection, int flags, int descriptor, off_t offset) {
    if ((flags & MAP_SHARED) != 0 && (protection & PROT_WRITE) != 0 && descriptor >= 0 &&
        switchedOn("PLOTGRAPH_FAIL_SHARED_MAPS_WHILE")) {
        errno = ENOMEM;
        return MAP_FAILED;
    }
    // syscall() gives -1 with errno set, as mmap does.
    const long mapped = syscall(SYS_mmap, address, length, protection, flags, descriptor, offset);
    return mapped == -1 ? MAP_FAILED : reinterpret_cast<void*>(mapped);
}
