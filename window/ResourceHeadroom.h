#pragma once

#include <cstddef>

namespace window {

// What an action is about to take from the system, tried first, so that a system short of it
// gives the action's error instead of a library that ends the program or waits for ever when its
// own call fails (GLib and libpulse end the process without a pipe; Qt's bus connection waits
// for a thread that never started).

// Raises the too-many-files error, naming the limit, unless count more descriptors can be
// opened now.
void requireFreeDescriptors(int count);

// Raises the out-of-memory error unless count threads can run at once now. They end at once; the
// C library keeps their stacks for the next threads the process starts.
void requireThreads(int count);

// Raises the out-of-memory error unless that many bytes of addresses can be had now.
void requireAddressSpace(std::size_t bytes);

} // namespace window
