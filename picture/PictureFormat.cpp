#include "picture/PictureFormat.h"

#include "files/WholeFile.h"
#include "picture/PdfPicture.h"
#include "picture/PngEncoder.h"
#include "picture/SvgPicture.h"
#include "platform/RuntimeError.h"
#include "platform/Translation.h"

#include <algorithm>
#include <cctype>
#include <new>

// The choice of a picture's format by its file's ending, and the picture made in it.

namespace platform {

namespace {

std::string pictureBytes(PictureFormat format, PixelSize size, CanvasColours colours,
                         const std::function<void(DrawingArea&)>& draw) {
    if (format == PictureFormat::Png) {
        Canvas canvas(size, 1, colours);
        draw(canvas);
        return pngBytes(canvas);
    }
    if (format == PictureFormat::Pdf) {
        PdfPicture picture(size, colours);
        draw(picture);
        return picture.document();
    }
    SvgPicture picture(size, colours);
    draw(picture);
    return picture.document();
}

} // namespace

bool fileNameEndsWith(std::string_view path, std::string_view ending) {
    const auto slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return name.size() >= ending.size() &&
           std::equal(ending.begin(), ending.end(), name.end() - ending.size(),
                      [](char lower, char any) {
                          return lower == std::tolower(static_cast<unsigned char>(any));
                      });
}

std::optional<PictureFormat> pictureFormatFor(std::string_view path) {
    if (fileNameEndsWith(path, ".png")) {
        return PictureFormat::Png;
    }
    if (fileNameEndsWith(path, ".svg")) {
        return PictureFormat::Svg;
    }
    if (fileNameEndsWith(path, ".pdf")) {
        return PictureFormat::Pdf;
    }
    return std::nullopt;
}

void writePicture(const std::string& path, PictureFormat format, PixelSize size,
                  CanvasColours colours, const std::function<void(DrawingArea&)>& draw) {
    try {
        const Destination destination = destinationOf(path);
        // An SVG of no size would be written without complaint, and show nothing.
        if (size.isEmpty()) {
            raiseFileError(path, translated("the picture has no pixels"));
        }
        save(destination, pictureBytes(format, size, colours, draw), path);
    } catch (const std::bad_alloc&) {
        raiseOutOfMemory();
    }
}

} // namespace platform
