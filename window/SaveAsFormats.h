#pragma once

#include "picture/PictureFormat.h"

#include <QString>

#include <span>

namespace platform {

// A format the window saves its picture in: what it is, the file ending that asks for it and the
// Save As dialog's choice for it.
struct SaveAsFormat {
    PictureFormat format;
    // Without the dot, in lower case; any case asks for the format.
    const char* ending;
    // The dialog's name filter, in English: shownFilter() gives it translated.
    const char* filter;
};

// Every format Save As offers, the first one chosen at first.
std::span<const SaveAsFormat> saveAsFormats();

// The format a file name asks for by its ending, or nothing.
const SaveAsFormat* saveAsFormatFor(const QString& fileName);

// The format of a filter as the dialog shows it, translated; the first format for any other.
const SaveAsFormat& saveAsFormatOfFilter(const QString& shownFilter);

// A format's filter in the window's language.
QString shownFilter(const SaveAsFormat& format);

// The endings as a message lists them: ".png, .svg or .pdf".
QString saveAsEndings();

} // namespace platform
