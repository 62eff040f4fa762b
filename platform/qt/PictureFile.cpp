#include "platform/qt/PictureFile.h"

#include "platform/RuntimeError.h"
#include "platform/qt/PalettePng.h"
#include "platform/qt/RasterArea.h"
#include "platform/qt/SvgArea.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace platform {
namespace {

[[noreturn]] void raiseFileError(const QString& path, const QString& reason) {
    throw RuntimeError(ErrorNumber::CannotWriteFile,
                       QString("Cannot write '%1': %2").arg(abridged(path), reason).toStdString());
}

QByteArray pngPicture(QSize area, const Appearance& appearance,
                      const std::function<void(DrawingArea&)>& draw) {
    RasterArea raster(area, 1, appearance);
    draw(raster);
    return pngBytes(raster.image());
}

QByteArray svgPicture(QSize area, const Appearance& appearance,
                      const std::function<void(DrawingArea&)>& draw) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(area);
    generator.setViewBox(QRect(QPoint(0, 0), area));
    generator.setTitle("plotgraph");
    generator.setResolution(96);
    QPainter painter(&generator);
    SvgArea vector(painter, area, appearance);
    draw(vector);
    painter.end();
    return bytes;
}

// Writes every byte, or raises the file error with the system's reason. A short write is tried
// again for the rest, so that the reason (a full disk, a file-size limit) comes from the write that
// failed.
void writeAll(QSaveFile& file, const QByteArray& bytes) {
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 step = file.write(bytes.constData() + written, bytes.size() - written);
        if (step <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            raiseFileError(file.fileName(), reason);
        }
        written += step;
    }
}

// The picture's bytes reach the disk through a temporary file beside path, which replaces path once
// it holds them all. The file is unbuffered and every write checked: QSaveFile's commit misses a
// short write in a flush of its own buffer and would put a truncated file in place.
void saveWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        raiseFileError(path, file.errorString());
    }
    writeAll(file, bytes);
    if (!file.commit()) {
        raiseFileError(path, file.errorString());
    }
}

} // namespace

std::optional<PictureFormat> pictureFormatFor(const QString& path) {
    // The ending is read here: QFileInfo misreads the suffix once the name's last dot lies past its
    // 32767th character.
    const QString name = path.mid(path.lastIndexOf('/') + 1);
    if (name.endsWith(".png", Qt::CaseInsensitive)) {
        return PictureFormat::Png;
    }
    if (name.endsWith(".svg", Qt::CaseInsensitive)) {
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
    // An SVG of no size would be written without complaint, and show nothing.
    if (area.isEmpty()) {
        raiseFileError(path, "the picture has no pixels");
    }
    const QByteArray bytes = format == PictureFormat::Png ? pngPicture(area, appearance, draw)
                                                          : svgPicture(area, appearance, draw);
    if (bytes.isEmpty()) {
        raiseFileError(path, "the picture could not be encoded");
    }
    saveWhole(path, bytes);
}

QString abridged(const QString& text) {
    // PATH_MAX on Linux: no longer name can be opened, so no longer text needs to be read whole.
    constexpr qsizetype longestWhole = 4096;
    constexpr qsizetype kept = 100;
    if (text.size() <= longestWhole) {
        return text;
    }
    return text.left(kept) + QString("...[%1 characters left out]...").arg(text.size() - 2 * kept) +
           text.right(kept);
}

} // namespace platform
