/*
 * Draws on a QPainter through a clip region that the canvas keeps itself. Each change of the clip
 * alters clip_ first and then hands it to the painter, so visibility tests and drawing agree.
 * Bitmaps are drawn through QImage views of their own memory, without a copy of the pixels.
 */
#include "picture_show/canvas.h"

#include <QPainter>

#include <algorithm>

QImage BitmapView(const TBitmap& bitmap)
{
    if (bitmap.Empty())
        return {};
    // The view borrows the bitmap's pixels, 4 bytes each with no padding between rows, so the
    // bitmap must outlive it and keep its buffer.
    return QImage(reinterpret_cast<const uchar*>(bitmap.Bits()), bitmap.Width(), bitmap.Height(),
                  static_cast<qsizetype>(bitmap.Width()) * 4, QImage::Format_RGB32);
}

QImage WritableBitmapView(TBitmap& bitmap)
{
    if (bitmap.Empty())
        return {};
    // Built on a non-const pointer, so painting on this image changes the bitmap itself.
    return QImage(reinterpret_cast<uchar*>(bitmap.Bits()), bitmap.Width(), bitmap.Height(),
                  static_cast<qsizetype>(bitmap.Width()) * 4, QImage::Format_RGB32);
}

TCanvas::TCanvas(QPainter& painter, const QRegion& clip) : painter_(painter), clip_(clip)
{
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    // Source mode replaces the pixels beneath instead of blending with them.
    painter_.setCompositionMode(QPainter::CompositionMode_Source);
    ApplyClip();
}

bool TCanvas::RectVisible(const TRect& r) const { return !r.IsEmpty() && clip_.intersects(ToQRect(r)); }

TRect TCanvas::ClipBox() const
{
    const QRect b = clip_.boundingRect();
    if (b.isEmpty())
        return {};
    // Right and Bottom lie one past the last pixel, whereas QRect::right() and bottom() would name
    // the last pixel itself.
    return {b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
}

void TCanvas::IntersectClipRect(const TRect& r)
{
    // An empty rectangle leaves nothing visible here, while in ExcludeClipRect it takes nothing
    // away.
    clip_ = r.IsEmpty() ? QRegion() : clip_.intersected(ToQRect(r));
    ApplyClip();
}

void TCanvas::ExcludeClipRect(const TRect& r)
{
    if (!r.IsEmpty())
        clip_ = clip_.subtracted(ToQRect(r));
    ApplyClip();
}

void TCanvas::SaveState() { saved_.push_back(clip_); }

void TCanvas::RestoreState()
{
    // A restore without a matching save leaves the clip alone.
    if (saved_.empty())
        return;
    clip_ = std::move(saved_.back());
    saved_.pop_back();
    ApplyClip();
}

void TCanvas::ApplyClip() { painter_.setClipRegion(clip_, Qt::ReplaceClip); }

void TCanvas::FillRect(const TRect& r, const QColor& color)
{
    if (RectVisible(r))
        painter_.fillRect(ToQRect(r), color);
}

void TCanvas::StretchDraw(const TRect& r, const TBitmap& graphic)
{
    if (graphic.Empty() || !RectVisible(r))
        return;
    painter_.drawImage(ToQRect(r), BitmapView(graphic));
}

void TCanvas::CopyRect(const TRect& dest, const TBitmap& bitmap, const TRect& source)
{
    if (bitmap.Empty() || source.IsEmpty() || !RectVisible(dest))
        return;
    painter_.drawImage(ToQRect(dest), BitmapView(bitmap), ToQRect(source));
}

void TCanvas::FrameInside(const TRect& r, int width, const QColor& color)
{
    if (width <= 0 || r.IsEmpty())
        return;
    // Half the side, rounded up, is the limit: a frame of width 9 on a side of 5 gets bands of 3,
    // which together cover it without reaching outside.
    const int bandX = std::min(width, (r.Right - r.Left + 1) / 2);
    const int bandY = std::min(width, (r.Bottom - r.Top + 1) / 2);
    FillRect({r.Left, r.Top, r.Right, r.Top + bandY}, color);
    FillRect({r.Left, r.Bottom - bandY, r.Right, r.Bottom}, color);
    // The side bands start below the top band and stop above the bottom one, so the corners are
    // not filled twice.
    FillRect({r.Left, r.Top + bandY, r.Left + bandX, r.Bottom - bandY}, color);
    FillRect({r.Right - bandX, r.Top + bandY, r.Right, r.Bottom - bandY}, color);
}
