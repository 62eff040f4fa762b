#include "picture/RecordingArea.h"

#include <cfenv>

namespace platform {
namespace {

// A status-checked operation and the kind of call it records share their position.
RecordingArea::CallKind kindOf(DrawingOperation operation) {
    static_assert(static_cast<int>(DrawingOperation::Line) ==
                  static_cast<int>(RecordingArea::CallKind::Line));
    return static_cast<RecordingArea::CallKind>(operation);
}

} // namespace

void RecordingArea::failCall(DrawingOperation operation, int call, Status status) {
    faults_.push_back({kindOf(operation), call, status, 0});
}

void RecordingArea::raiseConditionsIn(CallKind kind, int call, int conditions) {
    faults_.push_back({kind, call, StatusOk, conditions});
}

Status RecordingArea::record(CallKind kind, RecordedCall call) {
    calls_.push_back(std::move(call));
    const int ordinal = callsOfKind_[static_cast<int>(kind)]++;
    Status status = StatusOk;
    for (const Fault& fault : faults_) {
        if (fault.kind == kind && fault.call == ordinal) {
            std::feraiseexcept(fault.conditions);
            status = isFailure(fault.status) ? fault.status : status;
        }
    }
    return status;
}

Status RecordingArea::Scale(Integer x1, Integer y1, Integer x2, Integer y2) {
    return record(CallKind::Scale, ScaleCall{x1, y1, x2, y2});
}

Status RecordingArea::PSet(Single x, Single y, std::optional<Colour> colour) {
    return record(CallKind::PSet, PSetCall{x, y, colour});
}

Status RecordingArea::Line(Single x1, Single y1, Single x2, Single y2) {
    return record(CallKind::Line, LineCall{x1, y1, x2, y2});
}

void RecordingArea::Print(Integer value) {
    record(CallKind::Print, PrintCall{value});
}

} // namespace platform
