/*
 * Narrows the table of file formats to those with a Save As filter and finds one by file name or
 * shown filter; offeredBySaveAs is the single test, so list, lookup and message agree.
 */
#include "window/SaveAsFormats.h"

#include "platform/Translation.h"
#include "window/WindowText.h"

#include <QFile>

namespace window {
namespace {

bool offeredBySaveAs(const files::FileFormatEnding& format) {
    return format.saveAsFilter != nullptr;
}

} // namespace

const std::vector<const files::FileFormatEnding*>& saveAsFormats() {
    static const std::vector<const files::FileFormatEnding*> offered = [] {
        std::vector<const files::FileFormatEnding*> formats;
        // Taken by reference: the list keeps pointers to these entries, which must stay in place
        // while it is used.
        for (const files::FileFormatEnding& format : files::fileFormats()) {
            if (offeredBySaveAs(format)) {
                formats.push_back(&format);
            }
        }
        return formats;
    }();
    return offered;
}

const files::FileFormatEnding* saveAsFormatFor(const QString& fileName) {
    const files::FileFormatEnding* format =
        files::fileFormatFor(QFile::encodeName(fileName).toStdString());
    // An ending the table knows but Save As does not offer gives null too.
    return format != nullptr && offeredBySaveAs(*format) ? format : nullptr;
}

const files::FileFormatEnding& saveAsFormatOfFilter(const QString& filter) {
    for (const files::FileFormatEnding* format : saveAsFormats()) {
        if (filter == shownFilter(*format)) {
            return *format;
        }
    }
    // front() needs at least one format with a filter.
    return *saveAsFormats().front();
}

QString shownFilter(const files::FileFormatEnding& format) {
    return windowText(platform::translated(format.saveAsFilter));
}

QString saveAsEndings() {
    return QString::fromStdString(files::listedEndings(offeredBySaveAs));
}

} // namespace window
