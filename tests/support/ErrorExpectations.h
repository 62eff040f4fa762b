#pragma once

#include "platform/RuntimeError.h"

#include <gtest/gtest.h>

#include <string>

// Fails unless running the action raises the program's error with that number and message.
template <typename Action>
void expectRuntimeError(Action&& action, platform::ErrorNumber number, const std::string& message) {
    try {
        action();
    } catch (const platform::RuntimeError& error) {
        EXPECT_EQ(error.number(), number);
        EXPECT_EQ(std::string(error.what()), message);
        return;
    }
    ADD_FAILURE() << "no error was raised; expected: " << message;
}
