#pragma once

#include "platform/Form1Layout.h"
#include "platform/ProjectDescription.h"

// The program as the start-up service brings it up: Form1 with its drawing area PicGraph and its
// button Command1, whose click plots the graph.
platform::ProjectDescription plotgraphProject();
