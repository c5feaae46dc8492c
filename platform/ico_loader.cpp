// ICO files through Qt's "ico" reader; the first picture of the file is
// shown. Transparency is not kept: the picture is converted to opaque RGB.

#include <cstring>

#include <QFile>
#include <QImage>
#include <QImageReader>

#include "platform/picture_loader_formats.h"

TBitmap LoadIcoFile(const std::string& path, std::FILE* file)
{
    QFile device;
    if (!device.open(file, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        ThrowPictureError(path, "the file cannot be read");
    QImageReader reader(&device, "ico");
    // Only the ICO reader may read the file: a PNG or JPEG renamed .ico is
    // refused as wrong content, like any other mismatch of name and content.
    reader.setAutoDetectImageFormat(false);
    if (!reader.canRead())
        ThrowPictureError(path, "not a readable ICO file");
    const QSize announced = reader.size();
    if (announced.isValid())
        CheckPictureSize(path, announced.width(), announced.height());

    QImage image = reader.read();
    if (image.isNull())
        ThrowPictureError(path, "not a readable ICO file (" + reader.errorString().toStdString() + ")");
    CheckPictureSize(path, image.width(), image.height());
    image = image.convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        ThrowPictureError(path, "the ICO picture cannot be converted");

    TBitmap bitmap(image.width(), image.height());
    const std::size_t rowBytes = static_cast<std::size_t>(bitmap.Width()) * 4;
    for (int y = 0; y < bitmap.Height(); ++y) {
        TColorRef* dst = bitmap.ScanLine(y);
        std::memcpy(dst, image.constScanLine(y), rowBytes);
        for (int x = 0; x < bitmap.Width(); ++x)
            dst[x] |= 0xFF000000u;
    }
    return bitmap;
}
