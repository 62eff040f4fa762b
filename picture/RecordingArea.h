#pragma once

#include "picture/RecordedCall.h"
#include "platform/DrawingArea.h"
#include "platform/RuntimeError.h"

#include <vector>

namespace platform {

// A drawing area that draws nothing and keeps every call in order. It can be told to fail a chosen
// call, or to raise floating-point conditions inside one, to show how a plot meets such faults.
class RecordingArea final : public DrawingArea {
  public:
    enum class CallKind { Scale, PSet, Line, Print };

    // The call-th call of that kind (counting from 0) returns status instead of succeeding.
    void failCall(DrawingOperation operation, int call, Status status);
    // The call-th call of that kind raises these floating-point conditions and still succeeds.
    void raiseConditionsIn(CallKind kind, int call, int conditions);

    const std::vector<RecordedCall>& calls() const { return calls_; }

    Status Scale(Integer x1, Integer y1, Integer x2, Integer y2) override;
    Status PSet(Single x, Single y, std::optional<Colour> colour) override;
    Status Line(Single x1, Single y1, Single x2, Single y2) override;
    void Print(Integer value) override;

  private:
    struct Fault {
        CallKind kind;
        int call;
        Status status;
        int conditions;
    };

    Status record(CallKind kind, RecordedCall call);

    std::vector<RecordedCall> calls_;
    std::vector<Fault> faults_;
    int callsOfKind_[4] = {};
};

} // namespace platform
