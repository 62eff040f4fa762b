#pragma once

#include "platform/ProjectDescription.h"

// The curve as the usage and PicGraph's description write it, in every language.
inline constexpr const char* CurveFormula = "y = 3 cos\u00B2(x\u00B2 + 5) / (x + 10)^(3/5)";

// The program as the start-up service brings it up: Form1 with its drawing area PicGraph and its
// button Command1, whose click plots the graph.
platform::ProjectDescription plotgraphProject();

// The size of PicGraph's drawing area in logical pixels, as Form1 lays it out.
platform::PixelSize picGraphSize();
