#pragma once

#include "picture/PdfPicture.h"
#include "window/PicturePrinting.h"

#include <string>

class QString;
class QWidget;

namespace window {

// Print to File: asks for a PDF file in the program's own dialog, then writes there one page of
// the locale's paper with the click drawn again as shapes, up to where it stopped, in the default
// colours, at its true size in the middle. The page is the picture engine's own PDF, written by the
// file writer whole or not at all, so that no print server and no printing library is needed.
// Nothing happens when the dialog is cancelled; a failure is reported as printing's are.
void printToFileThroughDialog(QWidget& parent, const ShownClick& shown);

// Writes the page printToFileThroughDialog writes to that file, whole or not at all. A failure is
// written as one line to standard error and shown in a message box over parent. Returns whether
// the page was written.
bool printToFileOrReport(QWidget& parent, const ShownClick& shown, const QString& file);

// The page printToFileThroughDialog writes, as the file's bytes. Raises the printer error when the
// click drawn again ends otherwise than it did; std::bad_alloc passes.
std::string printedPage(const ShownClick& shown, picture::PaperPoints paper);

} // namespace window
