#pragma once

#include <QString>

class QWidget;

namespace window {

// Asks over the dialog, under its title, whether the file named fileName that is already there
// may be replaced; No is the default. True for Yes.
bool replaceConfirmed(QWidget& dialog, const QString& fileName);

} // namespace window
