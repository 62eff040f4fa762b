#pragma once

#include "files/FileFormats.h"

#include <QString>

#include <vector>

namespace window {

// Every kind of file Save As offers, as the table of kinds by ending has them, the first one
// chosen at first.
const std::vector<const files::FileFormatEnding*>& saveAsFormats();

// The kind of file Save As writes for a file name by its ending, or nothing.
const files::FileFormatEnding* saveAsFormatFor(const QString& fileName);

// The kind of file of a filter as the dialog shows it, translated; the first kind for any other.
const files::FileFormatEnding& saveAsFormatOfFilter(const QString& shownFilter);

// A kind's filter in the window's language.
QString shownFilter(const files::FileFormatEnding& format);

// The endings Save As takes as a message lists them: ".png, .svg or .pdf".
QString saveAsEndings();

} // namespace window
