#include "window/SaveAsFormats.h"

#include "platform/Translation.h"
#include "window/WindowText.h"

#include <QFile>

namespace platform {
namespace {

bool offeredBySaveAs(const FileFormatEnding& format) {
    return format.saveAsFilter != nullptr;
}

} // namespace

const std::vector<const FileFormatEnding*>& saveAsFormats() {
    static const std::vector<const FileFormatEnding*> offered = [] {
        std::vector<const FileFormatEnding*> formats;
        for (const FileFormatEnding& format : fileFormats()) {
            if (offeredBySaveAs(format)) {
                formats.push_back(&format);
            }
        }
        return formats;
    }();
    return offered;
}

const FileFormatEnding* saveAsFormatFor(const QString& fileName) {
    const FileFormatEnding* format = fileFormatFor(QFile::encodeName(fileName).toStdString());
    return format != nullptr && offeredBySaveAs(*format) ? format : nullptr;
}

const FileFormatEnding& saveAsFormatOfFilter(const QString& filter) {
    for (const FileFormatEnding* format : saveAsFormats()) {
        if (filter == shownFilter(*format)) {
            return *format;
        }
    }
    return *saveAsFormats().front();
}

QString shownFilter(const FileFormatEnding& format) {
    return windowText(translated(format.saveAsFilter));
}

QString saveAsEndings() {
    return QString::fromStdString(listedEndings(offeredBySaveAs));
}

} // namespace platform
