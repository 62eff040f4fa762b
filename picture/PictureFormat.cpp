#include "picture/PictureFormat.h"

#include "files/FileFormats.h"
#include "files/WholeFile.h"
#include "picture/PdfPicture.h"
#include "picture/PngEncoder.h"
#include "picture/SvgPicture.h"
#include "platform/RuntimeError.h"
#include "platform/Translation.h"

#include <new>

// The choice of a picture's format by its file's ending, and the picture made in it.

namespace picture {

std::string pictureBytes(PictureFormat format, platform::PixelSize size, CanvasColours colours,
                         const std::function<void(platform::DrawingArea&)>& draw) {
    if (format == PictureFormat::Png) {
        PaletteCanvas canvas(size, 1, colours);
        draw(canvas);
        if (!canvas.overflowed()) {
            return pngBytes(canvas);
        }
        // A picture of more colours than a palette holds is drawn again in full colour.
        Canvas fullColour(size, 1, colours);
        draw(fullColour);
        return pngBytes(fullColour);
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

std::optional<PictureFormat> pictureFormatFor(std::string_view path) {
    const files::FileFormatEnding* format = files::fileFormatFor(path);
    if (format == nullptr) {
        return std::nullopt;
    }
    switch (format->format) {
    case files::FileFormat::Png:
        return PictureFormat::Png;
    case files::FileFormat::Svg:
        return PictureFormat::Svg;
    case files::FileFormat::Pdf:
        return PictureFormat::Pdf;
    case files::FileFormat::Wav:
    case files::FileFormat::Csv:
        break;
    }
    return std::nullopt;
}

void writePicture(const std::string& path, PictureFormat format, platform::PixelSize size,
                  CanvasColours colours, const std::function<void(platform::DrawingArea&)>& draw) {
    const files::Destination destination = files::destinationOf(path);
    // An SVG of no size would be written without complaint, and show nothing.
    if (size.isEmpty()) {
        files::raiseFileError(path, platform::translated("the picture has no pixels"));
    }
    files::save(destination, pictureBytes(format, size, colours, draw), path);
}

} // namespace picture
