#include "app/MemoryReserve.h"
#include "app/ProblemLine.h"
#include "app/Program.h"
#include "platform/RuntimeError.h"

#include <exception>
#include <iostream>
#include <new>

// Any failure that reaches here ends the program with one line and status 1, never with a signal.
int main(int argc, char* argv[]) {
    if (!setMemoryAsideForFailures()) {
        return 1;
    }
    try {
        try {
            return runProgram(argc, argv);
        } catch (const std::bad_alloc&) {
            platform::raiseOutOfMemory();
        }
    } catch (const platform::RuntimeError& error) {
        std::cerr << problemLine(platform::describeError(error));
    } catch (const std::exception& error) {
        std::cerr << problemLine(std::string("unexpected failure: ") + error.what());
    }
    return 1;
}
