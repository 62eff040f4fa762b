#pragma once

#include "platform/Types.h"

#include <optional>
#include <string>
#include <variant>

namespace picture {

struct ScaleCall {
    platform::Integer x1, y1, x2, y2;
    bool operator==(const ScaleCall&) const = default;
};

struct PSetCall {
    platform::Single x, y;
    std::optional<platform::Colour> colour;
    bool operator==(const PSetCall&) const = default;
};

struct LineCall {
    platform::Single x1, y1, x2, y2;
    bool operator==(const LineCall&) const = default;
};

struct PrintCall {
    platform::Integer value;
    bool operator==(const PrintCall&) const = default;
};

// One drawing call with its arguments, as a recording area keeps it.
using RecordedCall = std::variant<ScaleCall, PSetCall, LineCall, PrintCall>;

// One line of the call listing: "Scale -9 9 9 -9", "PSet X Y [COLOUR]", "Line X1 Y1 X2 Y2",
// "Print N". Singles are written in the shortest form that reads back as the same single.
std::string describeCall(const RecordedCall& call);

} // namespace picture
