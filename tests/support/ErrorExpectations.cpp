/*
 * Calls the action once, letting its exceptions pass to expectRuntimeError's catch.
 */
#include "tests/support/ErrorExpectations.h"

void runApart(const std::function<void()>& action) {
    action();
}
