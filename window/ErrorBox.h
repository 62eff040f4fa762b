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

} // namespace window
