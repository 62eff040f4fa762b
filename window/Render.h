#pragma once

#include "platform/qt/ProjectDescription.h"

#include <QSize>
#include <QString>

// Writes the picture of one click to file, a PNG or an SVG by its ending, without a window or a
// display. Returns the exit status: 0 once the whole picture is written, else 1 with the reason
// on standard error.
int renderToFile(const QString& file, int& argc, char* argv[]);

// The size of PicGraph's drawing area in logical pixels, as the project lays it out.
QSize picGraphSize(const platform::ProjectDescription& project);
