/*
 * Appends each drawing call, arguments unchanged, to the one vector that calls() returns by
 * reference, so a further call may invalidate references and iterators into it.
 */
#include "picture/RecordingArea.h"

namespace picture {

platform::Status RecordingArea::Scale(platform::Integer x1, platform::Integer y1,
                                      platform::Integer x2, platform::Integer y2) {
    calls_.push_back(ScaleCall{x1, y1, x2, y2});
    return platform::StatusOk;
}

platform::Status RecordingArea::PSet(platform::Single x, platform::Single y,
                                     std::optional<platform::Colour> colour) {
    // The optional is kept as it came, so no colour stays distinct from colour 0.
    calls_.push_back(PSetCall{x, y, colour});
    return platform::StatusOk;
}

platform::Status RecordingArea::Line(platform::Single x1, platform::Single y1, platform::Single x2,
                                     platform::Single y2) {
    calls_.push_back(LineCall{x1, y1, x2, y2});
    return platform::StatusOk;
}

void RecordingArea::Print(platform::Integer value) {
    calls_.push_back(PrintCall{value});
}

} // namespace picture
