#pragma once

class QMessageBox;
class QString;
class QWidget;

namespace window {

// The one kind of box the window shows an error in: a critical message, titled with the program's
// name, over parent. Shows it modal to parent and returns once it is closed.
void showErrorBox(QWidget* parent, const QString& text);

// The same box, left standing while the window goes on answering; it deletes itself once closed.
QMessageBox* openErrorBox(QWidget* parent, const QString& text);

// The same box with no icon, for when memory has run out: Qt's icon loader is what fails first.
void showPlainErrorBox(QWidget* parent, const QString& text);

// Sets aside a few descriptors for the boxes, given back while one stands and taken again after
// it: a box's picture takes one for its shared memory, and the X connection waits for ever for
// the answer that hands it over where none is free, so that a box saying descriptors ran short
// could not be shown.
void holdDescriptorsForErrorBoxes();

} // namespace window
