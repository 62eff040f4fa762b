#pragma once

#include <string_view>

namespace app {

// What the program writes to its standard output and standard error, straight through write():
// the streams of <iostream> are set up at every start of a program that includes it, and with them
// the C++ library's locale, which cost a render about 600 KB of its peak memory.

// Writes all of text; false when it could not (a full disk, a closed file).
bool writeToStandardOutput(std::string_view text);

// From now on nothing is written to standard output, and every write there fails: for a program
// started without one, whose standard output is only a stand-in.
void refuseStandardOutput();
bool standardOutputRefused();

// Writes all of text that can be written: a failure there has nowhere to be told.
void writeToStandardError(std::string_view text);

} // namespace app
