#include "app/ProblemLine.h"

#include "plotgraph/Identity.h"
#include "text/QuotedText.h"

std::string problemLine(std::string_view problem) {
    std::string line = PLOTGRAPH_NAME ": ";
    // Whatever the problem quotes, a name, a list of options or a library's reason, it cannot
    // move the cursor or split the line: its control characters are written as escapes.
    line += platform::printable(problem);
    line += '\n';
    return line;
}
