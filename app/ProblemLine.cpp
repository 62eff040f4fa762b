#include "app/ProblemLine.h"

#include "app/StandardStreams.h"
#include "plotgraph/Identity.h"
#include "text/QuotedText.h"

namespace app {

std::string problemLine(std::string_view problem) {
    std::string line = PLOTGRAPH_NAME ": ";
    // Whatever the problem quotes, a name, a list of options or a library's reason, it cannot
    // move the cursor or split the line: its control characters are written as escapes.
    line += text::printable(problem);
    line += '\n';
    return line;
}

void reportProblem(std::string_view problem) {
    writeToStandardError(problemLine(problem));
}

} // namespace app
