#pragma once
// TCanvas: a QPainter together with the clip region it draws through, so
// that painting code can ask what is visible (RectVisible, ClipBox), narrow
// or cut the clip, and save and restore it, as the background and tiling
// code needs. Coordinates are the painter's logical ones; the painter may
// carry a translation (painting the background into an off-screen bitmap).
//
// Every drawing call goes through the current clip and never smooths:
// stretching keeps or repeats whole rows and columns.

#include <QColor>
#include <QImage>
#include <QRegion>

#include <vector>

#include "platform/bitmap.h"
#include "platform/region.h"

class QPainter;

// A Format_RGB32 view of the bitmap's memory: no copy, valid while the
// bitmap is neither resized nor destroyed. Null for an empty bitmap.
QImage BitmapView(const TBitmap& bitmap);
QImage WritableBitmapView(TBitmap& bitmap);

inline QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

class TCanvas {
public:
    // `clip` is the region that may be drawn, in logical coordinates.
    TCanvas(QPainter& painter, const QRegion& clip);

    bool RectVisible(const TRect& r) const;
    TRect ClipBox() const;  // all zero when nothing is visible
    void IntersectClipRect(const TRect& r);
    void ExcludeClipRect(const TRect& r);
    void SaveState();
    void RestoreState();

    void FillRect(const TRect& r, const QColor& color);
    // The graphic scaled into r (at its own size when r has that size).
    void StretchDraw(const TRect& r, const TBitmap& graphic);
    // `source` of the bitmap scaled into `dest`.
    void CopyRect(const TRect& dest, const TBitmap& bitmap, const TRect& source);
    // A rectangle outline drawn inside r: the band of `width` pixels along
    // r's edges (the whole of r when it is narrower than two bands).
    void FrameInside(const TRect& r, int width, const QColor& color);

private:
    void ApplyClip();

    QPainter& painter_;
    QRegion clip_;
    std::vector<QRegion> saved_;
};
