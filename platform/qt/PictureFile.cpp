#include "platform/qt/PictureFile.h"

#include "platform/RuntimeError.h"
#include "platform/qt/RasterArea.h"
#include "platform/qt/SvgArea.h"

#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace platform {
namespace {

[[noreturn]] void raiseFileError(const QString& path, const QString& reason) {
    throw RuntimeError(ErrorNumber::CannotWriteFile,
                       QString("Cannot write '%1': %2").arg(path, reason).toStdString());
}

void writePng(QSaveFile& file, QSize area, const Appearance& appearance,
              const std::function<void(DrawingArea&)>& draw) {
    RasterArea raster(area, 1, appearance);
    draw(raster);
    if (!raster.image().save(&file, "PNG")) {
        raiseFileError(file.fileName(), file.errorString());
    }
}

void writeSvg(QSaveFile& file, QSize area, const Appearance& appearance,
              const std::function<void(DrawingArea&)>& draw) {
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setSize(area);
    generator.setViewBox(QRect(QPoint(0, 0), area));
    generator.setTitle("plotgraph");
    generator.setResolution(96);
    QPainter painter(&generator);
    SvgArea vector(painter, area, appearance);
    draw(vector);
    painter.end();
}

} // namespace

std::optional<PictureFormat> pictureFormatFor(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == "png") {
        return PictureFormat::Png;
    }
    if (suffix == "svg") {
        return PictureFormat::Svg;
    }
    return std::nullopt;
}

void writePicture(const QString& path, PictureFormat format, QSize area,
                  const Appearance& appearance, const std::function<void(DrawingArea&)>& draw) {
    // A folder, a pipe or a device in the way is left as it is; writing would block or replace it.
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isFile()) {
        raiseFileError(path, "it exists and is not a regular file");
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        raiseFileError(path, file.errorString());
    }
    try {
        if (format == PictureFormat::Png) {
            writePng(file, area, appearance, draw);
        } else {
            writeSvg(file, area, appearance, draw);
        }
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    if (!file.commit()) {
        raiseFileError(path, file.errorString());
    }
}

} // namespace platform
