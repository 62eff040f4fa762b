#pragma once

#include "platform/Geometry.h"
#include "platform/ProjectDescription.h"

#include <memory>
#include <optional>
#include <string>

class QPrinter;
class QWidget;

namespace window {

// A picture's pixels on paper: 15 twips each, 96 to the inch.
inline constexpr double PrintedPixelsPerInch = 1440.0 / platform::TwipsPerPixel;

// The last click into a picture box, to be drawn again for paper: the picture shown.
struct ShownClick {
    const platform::ClickHandler& click;
    // Why the click stopped short, when it did, in the words its error gave the user.
    const std::optional<std::string>& stoppedBy;
    platform::PixelSize logicalSize;
};

// Draws the click again as shapes, up to where it stopped, in the default colours (white, black,
// red), and prints them on one page at the picture's true size,
// centred on the paper; on a page whose printable part is smaller, as large as fits there, saying
// so in one line on standard error. A printer with an output file writes a PDF file through the
// file writer, whole or not at all, under the rules of every file the program writes; a job for a
// print server is handed over while the window goes on answering, and waited for no longer than
// the submission's deadline. Raises the error that stopped the printing, also when the click drawn
// again ends otherwise than it did, and the out-of-memory error wherever memory runs out; the job
// is started only once the picture is drawn.
void printPicture(const std::shared_ptr<QPrinter>& printer, const ShownClick& shown);

// Prints as printPicture does. A failure is written as one line to standard error and shown in a
// message box over parent, and the program goes on. Returns whether the picture was printed.
bool printPictureOrReport(const std::shared_ptr<QPrinter>& printer, QWidget& parent,
                          const ShownClick& shown);

// Asks for a printer and the page in Qt's print dialog, which offers no file, then prints there as
// printPictureOrReport does; nothing happens when the dialog is cancelled.
void printPictureThroughDialog(QWidget& parent, const ShownClick& shown);

} // namespace window
