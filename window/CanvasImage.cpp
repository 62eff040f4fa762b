#include "window/CanvasImage.h"

namespace window {

QImage imageOf(const picture::Canvas& canvas) {
    const platform::PixelSize size = canvas.deviceSize();
    if (size.isEmpty()) {
        return {};
    }
    // The canvas stores 0xFFRRGGBB, which is Qt's RGB32; the image only borrows the pixels.
    QImage image(reinterpret_cast<const uchar*>(canvas.pixels()), size.width, size.height,
                 qsizetype(size.width) * qsizetype(sizeof(picture::Rgb)), QImage::Format_RGB32);
    image.setDevicePixelRatio(canvas.devicePixelRatio());
    return image;
}

} // namespace window
