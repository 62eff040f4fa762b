#include "files/TemporaryCleanup.h"

#include <algorithm>
#include <atomic>
#include <csignal>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

namespace files {
namespace {

// Every signal whose default is to end the process, as a user, a terminal, a timer or a resource
// limit sends it, including the real-time ones. Left out: SIGKILL and SIGSTOP, which no program
// can catch; SIGXFSZ, which the writer turns into an error (FileSizeLimitAsError); and the
// signals of a fault in the program itself (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP, SIGSYS,
// SIGABRT), whose core should show the state as the fault left it and which sanitizers and
// debuggers handle themselves.
sigset_t endingSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int number : {SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                             SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO, SIGPWR}) {
        sigaddset(&set, number);
    }
    for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) {
        sigaddset(&set, number);
    }
    return set;
}

// The temporary file on disk, where a signal handler can read it: its folder, or -1 when there is
// none, its name and the file it names. One picture is written at a time.
std::atomic<int> recordedFolder{-1};
char recordedName[TemporaryNameRoom];
std::atomic<dev_t> recordedDevice{0};
std::atomic<ino_t> recordedInode{0};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<dev_t>::is_always_lock_free &&
              std::atomic<ino_t>::is_always_lock_free);

// The thread that writes, while the handler is installed: a signal that another thread takes is
// handed on to it.
std::atomic<bool> writerKnown{false};
std::atomic<pthread_t> writerThread{};
static_assert(std::atomic<bool>::is_always_lock_free &&
              std::atomic<pthread_t>::is_always_lock_free);

// The dispositions the handler replaced, by signal number, to put back.
struct sigaction previousActions[_NSIG] {};
bool installed[_NSIG]{};

// Removes the temporary file, if the name is still that file's, then ends the program by the
// signal's own default action, so that whoever sent it sees the program killed by it. Only
// async-signal-safe calls.
extern "C" void removeTemporaryAndEnd(int number) {
    const pthread_t writer = writerThread.load();
    if (writerKnown.load() && pthread_equal(pthread_self(), writer) == 0) {
        // The writer meets it once it lets the ending signals in, with the record as it is then.
        // Without pthread_kill there are no threads either, and no other thread to take it.
#if PLOTGRAPH_HAVE_PTHREAD_KILL
        pthread_kill(writer, number);
#endif
        return;
    }
    const int folder = recordedFolder.load();
    struct stat status {};
    if (folder >= 0 && fstatat(folder, recordedName, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        status.st_dev == recordedDevice.load() && status.st_ino == recordedInode.load()) {
        unlinkat(folder, recordedName, 0);
    }
    signal(number, SIG_DFL);
    // Held back until the handler returns, then delivered with the default action.
    raise(number);
}

} // namespace

// A signal that another thread takes (the window has several) is handed on to the writer's
// thread, so that it waits while the writer holds the ending signals back, as it does when the
// writer's thread takes it: a name and its record always change together.
TemporaryRemovedOnSignals::TemporaryRemovedOnSignals() {
    struct sigaction removing {};
    removing.sa_handler = removeTemporaryAndEnd;
    removing.sa_mask = endingSignalSet();
    writerThread.store(pthread_self());
    writerKnown.store(true);
    for (int number = 1; number < _NSIG; ++number) {
        struct sigaction& previous = previousActions[number];
        installed[number] =
            sigismember(&removing.sa_mask, number) == 1 &&
            sigaction(number, nullptr, &previous) == 0 && (previous.sa_flags & SA_SIGINFO) == 0 &&
            previous.sa_handler == SIG_DFL && sigaction(number, &removing, nullptr) == 0;
    }
}

TemporaryRemovedOnSignals::~TemporaryRemovedOnSignals() {
    for (int number = 1; number < _NSIG; ++number) {
        if (installed[number]) {
            sigaction(number, &previousActions[number], nullptr);
            installed[number] = false;
        }
    }
    writerKnown.store(false);
}

EndingSignalsHeld::EndingSignalsHeld() {
    const sigset_t ending = endingSignalSet();
    pthread_sigmask(SIG_BLOCK, &ending, &previous_);
}

EndingSignalsHeld::~EndingSignalsHeld() {
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

FileSizeLimitAsError::FileSizeLimitAsError() {
    struct sigaction previous {};
    struct sigaction ignoring {};
    ignoring.sa_handler = SIG_IGN;
    ignoring_ = sigaction(SIGXFSZ, nullptr, &previous) == 0 &&
                (previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler == SIG_DFL &&
                sigaction(SIGXFSZ, &ignoring, nullptr) == 0;
}

FileSizeLimitAsError::~FileSizeLimitAsError() {
    if (ignoring_) {
        std::signal(SIGXFSZ, SIG_DFL);
    }
}

void recordTemporary(int folder, const std::string& name, const struct stat& file) {
    static_assert(TemporaryNameRoom > sizeof ".plotgraph-XXXXXX");
    name.copy(recordedName, sizeof recordedName - 1);
    recordedName[std::min(name.size(), sizeof recordedName - 1)] = '\0';
    recordedDevice.store(file.st_dev);
    recordedInode.store(file.st_ino);
    recordedFolder.store(folder);
}

void forgetTemporary() {
    recordedFolder.store(-1);
}

} // namespace files
