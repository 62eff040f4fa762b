#pragma once

#include <cstddef>
#include <string>

#include <signal.h>

#include <sys/stat.h>

namespace files {

// While it lives, every signal that would end the program removes the temporary file first, then
// ends it as that signal does. A signal the process ignores or handles itself is left as it is:
// that is its owner's choice.
class TemporaryRemovedOnSignals {
  public:
    TemporaryRemovedOnSignals();
    TemporaryRemovedOnSignals(const TemporaryRemovedOnSignals&) = delete;
    TemporaryRemovedOnSignals& operator=(const TemporaryRemovedOnSignals&) = delete;
    ~TemporaryRemovedOnSignals();
};

// Holds the ending signals back in this thread while it lives, so that a temporary name and its
// record change together: a signal in between would leave a file unrecorded, or remove a name
// that is no longer the temporary file's.
class EndingSignalsHeld {
  public:
    EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
    ~EndingSignalsHeld();

  private:
    sigset_t previous_{};
};

// While it lives, a write past the file-size limit (ulimit -f) fails with EFBIG like any other
// failed write, instead of ending the program by SIGXFSZ half-way with the temporary file left.
// Left as it is when the process handles the signal itself.
class FileSizeLimitAsError {
  public:
    FileSizeLimitAsError();
    FileSizeLimitAsError(const FileSizeLimitAsError&) = delete;
    FileSizeLimitAsError& operator=(const FileSizeLimitAsError&) = delete;
    ~FileSizeLimitAsError();

  private:
    bool ignoring_ = false;
};

// Room for any name of a temporary file, and its end.
constexpr std::size_t TemporaryNameRoom = 32;

// Records the temporary file, the name in the folder and the file it names, for the signals;
// called with the ending signals held. Only that same file is removed by a signal.
void recordTemporary(int folder, const std::string& name, const struct stat& file);

// The temporary file is no longer there to be removed.
void forgetTemporary();

} // namespace files
