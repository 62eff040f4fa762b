#pragma once

#include "files/FileFormats.h"

#include <QString>

#include <vector>

namespace platform {

// Every kind of file Save As offers, as the table of kinds by ending has them, the first one
// chosen at first.
const std::vector<const FileFormatEnding*>& saveAsFormats();

// The kind of file Save As writes for a file name by its ending, or nothing.
const FileFormatEnding* saveAsFormatFor(const QString& fileName);

// The kind of file of a filter as the dialog shows it, translated; the first kind for any other.
const FileFormatEnding& saveAsFormatOfFilter(const QString& shownFilter);

// A kind's filter in the window's language.
QString shownFilter(const FileFormatEnding& format);

// The endings Save As takes as a message lists them: ".png, .svg or .pdf".
QString saveAsEndings();

} // namespace platform
