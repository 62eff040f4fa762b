#include "window/CanvasImage.h"

namespace platform {

QImage imageOf(const Canvas& canvas) {
    const PixelSize size = canvas.deviceSize();
    if (size.isEmpty()) {
        return {};
    }
    // The canvas stores 0xFFRRGGBB, which is Qt's RGB32; the image only borrows the pixels.
    QImage image(reinterpret_cast<const uchar*>(canvas.pixels()), size.width, size.height,
                 qsizetype(size.width) * qsizetype(sizeof(Rgb)), QImage::Format_RGB32);
    image.setDevicePixelRatio(canvas.devicePixelRatio());
    return image;
}

} // namespace platform
