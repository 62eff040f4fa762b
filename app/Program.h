#pragma once

namespace app {

// Follows the command line: the window without options, otherwise the option's mode. Returns the
// process exit status: 0 done, 1 failed, 2 a command line that cannot be followed.
int runProgram(int& argc, char* argv[]);

} // namespace app
