#include "window/SaveAsFormats.h"

#include "platform/Translation.h"
#include "window/WindowText.h"

#include <QFileInfo>
#include <QStringList>

namespace platform {
namespace {

constexpr SaveAsFormat formats[] = {
    {PictureFormat::Png, "png", translatable("PNG image (*.png)")},
    {PictureFormat::Svg, "svg", translatable("SVG image (*.svg)")},
    {PictureFormat::Pdf, "pdf", translatable("PDF document (*.pdf)")},
};

} // namespace

std::span<const SaveAsFormat> saveAsFormats() {
    return formats;
}

const SaveAsFormat* saveAsFormatFor(const QString& fileName) {
    // The ending of the name alone: a folder's dot is no ending.
    const QString name = QFileInfo(fileName).fileName();
    for (const SaveAsFormat& format : formats) {
        if (name.endsWith(QLatin1Char('.') + QLatin1String(format.ending), Qt::CaseInsensitive)) {
            return &format;
        }
    }
    return nullptr;
}

const SaveAsFormat& saveAsFormatOfFilter(const QString& filter) {
    for (const SaveAsFormat& format : formats) {
        if (filter == shownFilter(format)) {
            return format;
        }
    }
    return formats[0];
}

QString shownFilter(const SaveAsFormat& format) {
    return windowText(translated(format.filter));
}

QString saveAsEndings() {
    QStringList endings;
    for (const SaveAsFormat& format : formats) {
        endings << QLatin1Char('.') + QLatin1String(format.ending);
    }
    const QString last = endings.takeLast();
    if (endings.isEmpty()) {
        return last;
    }
    return windowText(translated("%s or %s"), {endings.join(QStringLiteral(", ")), last});
}

} // namespace platform
