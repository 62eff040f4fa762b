#pragma once

#include "platform/ProjectDescription.h"
#include "platform/picture/Geometry.h"

class QPrinter;
class QWidget;

namespace platform {

// The finest a picture is drawn for a printer, in dots an inch; a printer with more dots gets the
// picture at this resolution, scaled to its true size.
inline constexpr double FinestPrintingResolution = 600;

// A picture's pixels on paper: 15 twips each, 96 to the inch.
inline constexpr double PrintedPixelsPerInch = 1440.0 / TwipsPerPixel;

// Draws the click again in the default colours (white, black, red) at the printer's resolution, at
// most the finest above, and prints it on one page at its true size, centred on the paper. Raises
// the error that stopped the drawing or the printing; the job is started only once the picture is
// drawn.
void printPicture(QPrinter& printer, const ClickHandler& replay, PixelSize logicalSize);

// Prints as printPicture does. A failure is written as one line to standard error and shown in a
// message box over parent, and the program goes on. Returns whether the picture was printed.
bool printPictureOrReport(QPrinter& printer, QWidget& parent, const ClickHandler& replay,
                          PixelSize logicalSize);

// Asks for a printer, or a PDF file, and the page in the desktop's print dialog, then prints there
// as printPictureOrReport does; nothing happens when the dialog is cancelled.
void printPictureThroughDialog(QWidget& parent, const ClickHandler& replay, PixelSize logicalSize);

} // namespace platform
