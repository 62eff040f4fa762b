#pragma once

#include <string>

namespace files {

// Why the open file is no shared object the dynamic loader could map whole: not a regular file
// (a FIFO, a device, a folder), of no plausible size, not an ELF shared object of this machine's
// kind, or shorter than its ELF headers say (its header tables or a loaded segment reach past
// its end, which the loader would meet as SIGBUS on the first touch of a missing page). Empty
// when it may be opened. Reads the headers with pread, so a descriptor opened with O_NONBLOCK
// never waits.
std::string sharedObjectFault(int descriptor);

} // namespace files
