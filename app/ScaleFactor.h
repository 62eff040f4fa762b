#pragma once

#include <string>

namespace app {

// The scale factors the user may ask the window's toolkit for, for the whole program
// (QT_SCALE_FACTOR) and screen by screen (QT_SCREEN_SCALE_FACTORS, a list of factors or of
// name=factor, split by ';' or ','), are each a number from smallestScaleFactor to
// largestScaleFactor, or the setting is empty. Outside that the toolkit crashes (negative), hangs
// (zero), or opens no window and says nothing (1e9, 0.0001): the window is not tried.
inline constexpr double smallestScaleFactor = 0.01;
inline constexpr double largestScaleFactor = 20;

// What is wrong with the scale settings, in one line, or nothing.
std::string scaleFactorProblem();

} // namespace app
