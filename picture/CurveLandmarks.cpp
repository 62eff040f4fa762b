/*
 * Finds a curve's extremes and turns in one pass, holding only the current run of equal samples
 * and the y of the run before it. A run is judged when a different y ends it, so the index lists
 * grow in ascending order, which the binary searches of nextLandmark need.
 */
#include "picture/CurveLandmarks.h"

#include <algorithm>

namespace picture {

void CurveLandmarks::add(platform::Single x, platform::Single y) {
    const int index = summary_.samples++;
    if (index == 0) {
        // This replaces the whole summary, the count just raised included, so samples is set
        // again.
        summary_ = {.samples = 1,
                    .firstX = x,
                    .lastX = x,
                    .lowestX = x,
                    .lowestY = y,
                    .highestX = x,
                    .highestY = y,
                    .localMaxima = 0};
        highest_ = lowest_ = 0;
        runY_ = y;
        return;
    }
    summary_.lastX = x;
    if (y > summary_.highestY) {
        summary_.highestX = x;
        summary_.highestY = y;
        highest_ = index;
    }
    if (y < summary_.lowestY) {
        summary_.lowestX = x;
        summary_.lowestY = y;
        lowest_ = index;
    }
    if (y == runY_) {
        return;
    }
    // The run ends here, so it has neighbours on both sides once there was one before it.
    if (beforeY_ && runY_ > *beforeY_ && runY_ > y) {
        // For y of 1, 3, 3, 2 the last sample ends the run of 3, and its start, index 1, is
        // recorded.
        maxima_.push_back(runStart_);
        summary_.localMaxima = int(maxima_.size());
    } else if (beforeY_ && runY_ < *beforeY_ && runY_ < y) {
        minima_.push_back(runStart_);
    }
    beforeY_ = runY_;
    runStart_ = index;
    runY_ = y;
}

std::optional<int> nextLandmark(const std::vector<int>& landmarks, std::optional<int> from,
                                TraceDirection direction) {
    if (direction == TraceDirection::Backwards) {
        // The bounds leave out from itself: with landmarks 2, 5, 9 and from 5, backwards gives 2
        // and forwards 9.
        const auto before =
            from ? std::lower_bound(landmarks.begin(), landmarks.end(), *from) : landmarks.end();
        return before == landmarks.begin() ? std::nullopt : std::optional<int>(*(before - 1));
    }
    const auto after =
        from ? std::upper_bound(landmarks.begin(), landmarks.end(), *from) : landmarks.begin();
    return after == landmarks.end() ? std::nullopt : std::optional<int>(*after);
}

} // namespace picture
