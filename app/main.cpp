#include "app/MemoryReserve.h"
#include "app/ProblemLine.h"
#include "app/Program.h"
#include "app/StandardDescriptors.h"
#include "app/StandardStreams.h"
#include "app/UserLocale.h"
#include "platform/MessagePattern.h"
#include "platform/RuntimeError.h"
#include "platform/Translation.h"

#include <exception>
#include <new>

// Any failure that reaches here ends the program with one line and status 1, never with a signal.
int main(int argc, char* argv[]) {
    const auto missing = app::openMissingStandardDescriptors();
    if (!missing) {
        return 1;
    }
    // What is asked of a standard output the program was started without still fails to be
    // written, as it did into the closed descriptor, and says so.
    if (missing->output) {
        app::refuseStandardOutput();
    }
    // Before anything else, in the C locale: with too little memory for the reserve there is too
    // little for reading a catalogue too.
    if (!app::setMemoryAsideForFailures()) {
        return 1;
    }
    try {
        try {
            app::adoptUserLocale();
            return app::runProgram(argc, argv);
        } catch (const std::bad_alloc&) {
            platform::raiseOutOfMemory();
        }
    } catch (const platform::RuntimeError& error) {
        app::reportProblem(platform::describeError(error));
    } catch (const std::exception& error) {
        app::reportProblem(
            platform::filledIn(platform::translated("unexpected failure: %s"), {error.what()}));
    }
    return 1;
}
