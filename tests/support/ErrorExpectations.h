#pragma once

#include "platform/RuntimeError.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// Runs the action, from a file of its own so that the optimiser cannot see through the call.
// Where C++ exceptions are made in JavaScript (emscripten's), each call inside a try block goes
// out through a JavaScript wrapper, whose numbers quiet a signalling NaN argument; this call hands
// on no number, and the action's own calls are made directly.
void runApart(const std::function<void()>& action);

// Fails unless running the action raises the program's error with that number and message.
template <typename Action>
void expectRuntimeError(Action&& action, platform::ErrorNumber number, const std::string& message) {
    try {
        runApart(action);
    } catch (const platform::RuntimeError& error) {
        EXPECT_EQ(error.number(), number);
        EXPECT_EQ(std::string(error.what()), message);
        return;
    }
    ADD_FAILURE() << "no error was raised; expected: " << message;
}
