#pragma once

#include "platform/ProjectDescription.h"

// The program as the start-up service brings it up: Form1 with its drawing area PicGraph and its
// button Command1, whose click plots the graph.
platform::ProjectDescription plotgraphProject();

// The size of PicGraph's drawing area in logical pixels, as Form1 lays it out.
platform::PixelSize picGraphSize();
