/*
 * Turns a recorded call into its line of text: std::visit picks the Describe overload for the
 * alternative held, and that overload has the name and its numbers joined with single spaces.
 */
#include "picture/RecordedCall.h"

#include "text/NumberText.h"

#include <initializer_list>

namespace picture {
namespace {

template <typename Number> void appendNumber(std::string& text, Number number) {
    text += ' ';
    text += text::shortestText(number);
}

template <typename Number>
std::string listing(const char* name, std::initializer_list<Number> numbers) {
    std::string text = name;
    for (Number number : numbers) {
        appendNumber(text, number);
    }
    return text;
}

// Needs an overload for every alternative of RecordedCall, or std::visit does not compile.
struct Describe {
    std::string operator()(const ScaleCall& c) const {
        return listing<platform::Integer>("Scale", {c.x1, c.y1, c.x2, c.y2});
    }
    std::string operator()(const PSetCall& c) const {
        std::string text = listing<platform::Single>("PSet", {c.x, c.y});
        // Tests presence, not value: a colour of 0 is still listed, while an absent one leaves two
        // numbers.
        if (c.colour) {
            appendNumber(text, *c.colour);
        }
        return text;
    }
    std::string operator()(const LineCall& c) const {
        return listing<platform::Single>("Line", {c.x1, c.y1, c.x2, c.y2});
    }
    std::string operator()(const PrintCall& c) const {
        return listing<platform::Integer>("Print", {c.value});
    }
};

} // namespace

std::string describeCall(const RecordedCall& call) {
    return std::visit(Describe{}, call);
}

} // namespace picture
