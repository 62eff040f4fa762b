#pragma once

#include <string>

namespace sound {

// The function named entry in the program's module of that name (the WAV encoder, the sound
// player, printing), loaded on its first use from the core library's own folder, where the
// modules are built and installed beside it; nullptr with the loader's reason in problem. A module
// stays loaded until the process ends: its threads may outlive the objects it made.
void* moduleEntry(const char* module, const char* entry, std::string& problem);

} // namespace sound
