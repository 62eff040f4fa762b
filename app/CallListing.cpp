/*
 * Plays a plot into a recording area, prints the recorded calls as text, and turns the outcome
 * into exit status 0 or 1.
 */
#include "app/CallListing.h"

#include "app/ProblemLine.h"
#include "picture/RecordingArea.h"
#include "platform/RuntimeError.h"
#include "platform/Translation.h"

#include <optional>
#include <ostream>

namespace app {

int listPlotCalls(const std::function<void(platform::DrawingArea&)>& plot, std::ostream& out,
                  std::ostream& errors) {
    picture::RecordingArea area;
    std::optional<platform::RuntimeError> failure;
    try {
        plot(area);
    } catch (const platform::RuntimeError& error) {
        // Copied, since the caught error ends with its handler but is reported only after the
        // listing.
        failure = error;
    }
    // The calls made before an error are listed too: they show where the plot stopped.
    for (const auto& call : area.calls()) {
        out << picture::describeCall(call) << '\n';
    }
    // Flushed before out is tested, so a failure held back by buffering still shows in its state.
    out.flush();
    if (failure) {
        errors << problemLine(platform::describeError(*failure));
        return 1;
    }
    if (!out) {
        errors << problemLine(
            platform::translated("could not write the call listing to standard output"));
        return 1;
    }
    return 0;
}

} // namespace app
