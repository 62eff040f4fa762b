#pragma once

#include "platform/Geometry.h"
#include "platform/ProjectDescription.h"

#include <optional>
#include <string>

class QPrinter;
class QWidget;

namespace platform {

// The finest a picture is drawn for a printer, in dots an inch; a printer with more dots gets the
// picture at this resolution, scaled to its true size.
inline constexpr double FinestPrintingResolution = 600;

// A picture's pixels on paper: 15 twips each, 96 to the inch.
inline constexpr double PrintedPixelsPerInch = 1440.0 / TwipsPerPixel;

// The last click into a picture box, to be drawn again for paper: the picture shown.
struct ShownClick {
    const ClickHandler& click;
    // Why the click stopped short, when it did, in the words its error gave the user.
    const std::optional<std::string>& stoppedBy;
    PixelSize logicalSize;
};

// Draws the click again, up to where it stopped, in the default colours (white, black, red) at the
// printer's resolution, at most the finest above, and prints it on one page at its true size,
// centred on the paper. Raises the error that stopped the printing, also when the click drawn again
// ends otherwise than it did; the job is started only once the picture is drawn.
void printPicture(QPrinter& printer, const ShownClick& shown);

// Prints as printPicture does. A failure is written as one line to standard error and shown in a
// message box over parent, and the program goes on. Returns whether the picture was printed.
bool printPictureOrReport(QPrinter& printer, QWidget& parent, const ShownClick& shown);

// Asks for a printer, or a PDF file, and the page in the desktop's print dialog, then prints there
// as printPictureOrReport does; nothing happens when the dialog is cancelled.
void printPictureThroughDialog(QWidget& parent, const ShownClick& shown);

} // namespace platform
