#pragma once

#include "picture/RecordingArea.h"
#include "platform/DrawingArea.h"
#include "platform/FloatingPointFlags.h"
#include "platform/RuntimeError.h"

#include <vector>

// A drawing area that records every call as RecordingArea does, or passes it on to another area,
// and can be told to fail a chosen call, or to raise floating-point conditions inside one, to show
// how a plot meets such faults.
class FaultyRecordingArea final : public platform::DrawingArea {
  public:
    enum class CallKind { Scale, PSet, Line, Print };

    // Records the calls; calls() lists them.
    FaultyRecordingArea() : area_(recorded_) {}
    // Passes the calls on to area.
    explicit FaultyRecordingArea(platform::DrawingArea& area) : area_(area) {}
    FaultyRecordingArea(const FaultyRecordingArea&) = delete;
    FaultyRecordingArea& operator=(const FaultyRecordingArea&) = delete;

    // The call-th call of that kind (counting from 0) returns status instead of succeeding.
    void failCall(platform::DrawingOperation operation, int call, platform::Status status) {
        // A status-checked operation and the kind of call share their position.
        static_assert(static_cast<int>(platform::DrawingOperation::Line) ==
                      static_cast<int>(CallKind::Line));
        faults_.push_back({static_cast<CallKind>(operation), call, status, 0});
    }
    // The call-th call of that kind raises these floating-point conditions and still succeeds.
    void raiseConditionsIn(CallKind kind, int call, int conditions) {
        faults_.push_back({kind, call, platform::StatusOk, conditions});
    }

    // The calls recorded, when the area records them itself.
    const std::vector<picture::RecordedCall>& calls() const { return recorded_.calls(); }

    platform::Status Scale(platform::Integer x1, platform::Integer y1, platform::Integer x2,
                           platform::Integer y2) override {
        return withFaults(CallKind::Scale, area_.Scale(x1, y1, x2, y2));
    }
    platform::Status PSet(platform::Single x, platform::Single y,
                          std::optional<platform::Colour> colour) override {
        return withFaults(CallKind::PSet, area_.PSet(x, y, colour));
    }
    platform::Status Line(platform::Single x1, platform::Single y1, platform::Single x2,
                          platform::Single y2) override {
        return withFaults(CallKind::Line, area_.Line(x1, y1, x2, y2));
    }
    void Print(platform::Integer value) override {
        area_.Print(value);
        withFaults(CallKind::Print, platform::StatusOk);
    }

  private:
    struct Fault {
        CallKind kind;
        int call;
        platform::Status status;
        int conditions;
    };

    // The status of the call just made, its faults raised.
    platform::Status withFaults(CallKind kind, platform::Status status) {
        const int ordinal = callsOfKind_[static_cast<int>(kind)]++;
        for (const Fault& fault : faults_) {
            if (fault.kind == kind && fault.call == ordinal) {
                platform::raiseFloatingPointConditions(fault.conditions);
                status = platform::isFailure(fault.status) ? fault.status : status;
            }
        }
        return status;
    }

    picture::RecordingArea recorded_;
    platform::DrawingArea& area_;
    std::vector<Fault> faults_;
    int callsOfKind_[4] = {};
};
