#include "picture/CurveLandmarks.h"

#include <algorithm>
#include <utility>

namespace platform {

void CurveLandmarks::add(Single x, Single y) {
    const int index = summary_.samples++;
    if (index == 0) {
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
        const auto before =
            from ? std::lower_bound(landmarks.begin(), landmarks.end(), *from) : landmarks.end();
        return before == landmarks.begin() ? std::nullopt : std::optional<int>(*(before - 1));
    }
    const auto after =
        from ? std::upper_bound(landmarks.begin(), landmarks.end(), *from) : landmarks.begin();
    return after == landmarks.end() ? std::nullopt : std::optional<int>(*after);
}

CurveLandmarks LandmarkArea::takeLandmarks() {
    return std::exchange(landmarks_, CurveLandmarks());
}

Status LandmarkArea::Scale(Integer x1, Integer y1, Integer x2, Integer y2) {
    return drawn_.Scale(x1, y1, x2, y2);
}

Status LandmarkArea::PSet(Single x, Single y, std::optional<Colour> colour) {
    const Status status = drawn_.PSet(x, y, colour);
    if (colour && !isFailure(status)) {
        landmarks_.add(x, y);
    }
    return status;
}

Status LandmarkArea::Line(Single x1, Single y1, Single x2, Single y2) {
    return drawn_.Line(x1, y1, x2, y2);
}

void LandmarkArea::Print(Integer value) {
    drawn_.Print(value);
}

} // namespace platform
