/*
 * Holds the single optional bitmap of a picture, swaps it for another and converts it to and from
 * QImage. Loading and image assignment first build a complete bitmap and then move it in through
 * Assign(TBitmap), so an exception on the way leaves the old graphic in place. Each replacement
 * ends in Changed, so the owner's callback already sees the new graphic.
 */
#include "picture_show/picture.h"

#include <QFile>
#include <QImage>

#include <cstring>

#include "platform/picture_loader.h"

void TPicture::LoadFromFile(const QString& path)
{
    TBitmap loaded = LoadPictureFile(QFile::encodeName(path).toStdString());
    Assign(std::move(loaded));
}

void TPicture::Assign(const TPicture& other)
{
    // Assigning a picture to itself changes nothing and so fires no OnChange.
    if (&other == this)
        return;
    graphic_ = other.graphic_;
    Changed();
}

void TPicture::Assign(TBitmap graphic)
{
    graphic_ = std::move(graphic);
    Changed();
}

void TPicture::Assign(const QImage& image)
{
    if (image.isNull()) {
        Clear();
        return;
    }
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    TBitmap bitmap(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* src = reinterpret_cast<const TColorRef*>(rgb.constScanLine(y));
        TColorRef* dst = bitmap.ScanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            dst[x] = src[x] | 0xFF000000u;
    }
    Assign(std::move(bitmap));
}

void TPicture::Clear()
{
    graphic_.reset();
    Changed();
}

QImage TPicture::ToImage() const
{
    if (!graphic_ || graphic_->Empty())
        return {};
    QImage image(graphic_->Width(), graphic_->Height(), QImage::Format_RGB32);
    for (int y = 0; y < graphic_->Height(); ++y)
        std::memcpy(image.scanLine(y), graphic_->ScanLine(y), static_cast<std::size_t>(graphic_->Width()) * 4);
    return image;
}

void TPicture::Changed()
{
    if (OnChange)
        OnChange();
}
