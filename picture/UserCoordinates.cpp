/*
 * Sets the origin and the pixels per unit that the header's mappings use.
 */
#include "picture/UserCoordinates.h"

namespace picture {

bool UserCoordinates::scale(platform::Integer x1, platform::Integer y1, platform::Integer x2,
                            platform::Integer y2) {
    if (x1 == x2 || y1 == y2) {
        return false;
    }
    left_ = x1;
    top_ = y1;
    // With 101 columns, x from -10 to 10 gives 100 / 20 = 5 columns per unit.
    columnsPerUnit_ = (area_.width - 1) / double(x2 - x1);
    rowsPerUnit_ = (area_.height - 1) / double(y2 - y1);
    return true;
}

} // namespace picture
