#include "app/ProblemLine.h"

#include "plotgraph/Identity.h"

std::string problemLine(std::string_view problem) {
    std::string line = PLOTGRAPH_NAME ": ";
    line += problem;
    line += '\n';
    return line;
}
