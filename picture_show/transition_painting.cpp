// Painting of the picture show control: the frame bitmap scaled into the
// display rectangle, the frame around it, and the background everywhere
// else; the display rectangle and the old image made from the background.

#include <QPaintEvent>
#include <QPainter>

#include "picture_show/background_tiling.h"
#include "picture_show/canvas.h"
#include "picture_show/display_rect.h"
#include "picture_show/transition_view.h"
#include "platform/blit.h"

namespace {

// QRect's right() and bottom() name the last pixel inside, so the exclusive edges are formed from
// left plus width and top plus height. Equal rectangles count as contained.
bool Contains(const TRect& outer, const QRect& inner)
{
    return outer.Left <= inner.left() && outer.Top <= inner.top() && outer.Right >= inner.left() + inner.width() &&
           outer.Bottom >= inner.top() + inner.height();
}

TRect Inflated(const TRect& r, int by) { return {r.Left - by, r.Top - by, r.Right + by, r.Bottom + by}; }

}  // namespace

void TCustomTransitionView::paintEvent(QPaintEvent* e)
{
    // A paint request arriving during a paint is dropped; nested painting could try to lock the
    // non-recursive FScreenLock twice on one thread.
    if (FPainting)
        return;
    FPainting = true;
    // Declared before the painter, so on every way out the painter is destroyed first and the flag
    // drops after it.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{FPainting};

    QPainter painter(this);
    // The per-frame repaint asks for the display rectangle alone: one
    // stretching copy, without frame or background.
    if (!FScreen.Empty() && Contains(FDisplayRect, e->rect())) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        // The view shares FScreen's memory, so the lock is held until the draw has read the
        // pixels; RenderFrame composes under the same lock.
        std::lock_guard lock(FScreenLock);
        painter.drawImage(ToQRect(FDisplayRect), BitmapView(FScreen), ToQRect(FSourceRect));
        return;
    }
    TCanvas canvas(painter, e->region());
    PaintContents(canvas);
}

void TCustomTransitionView::PaintContents(TCanvas& canvas)
{
    if (FScreen.Empty()) {
        PaintBackground(canvas, ClientRect());
        return;
    }
    // The lock covers the copy alone, so the virtual PaintBackground below runs without it.
    if (canvas.RectVisible(FDisplayRect)) {
        std::lock_guard lock(FScreenLock);
        canvas.CopyRect(FDisplayRect, FScreen, FSourceRect);
    }
    TRect around = FDisplayRect;
    if (FFrameWidth != 0) {
        // A display rectangle of 10, 10, 60, 40 with a frame width of 3 gives 7, 7, 63, 43, whose
        // band lies just outside the picture.
        around = Inflated(FDisplayRect, FFrameWidth);
        if (canvas.RectVisible(around))
            canvas.FrameInside(around, FFrameWidth, FFrameColor);
    }
    canvas.SaveState();
    // Picture and frame are cut out of the clip, so the background cannot paint over them.
    canvas.ExcludeClipRect(around);
    PaintBackground(canvas, ClientRect());
    canvas.RestoreState();
}

void TCustomTransitionView::PaintBackground(TCanvas& canvas, const TRect& rect)
{
    if (!canvas.RectVisible(rect))
        return;
    const TBitmap* graphic = FBgPicture.Graphic();
    // A graphic of width or height 0 counts as none.
    const TBackgroundMode mode = graphic && !graphic->Empty() ? FBgMode : bmNone;
    switch (mode) {
    case bmTiled:
        DrawTiled(canvas, rect, *graphic);
        break;
    case bmStretched:
        canvas.StretchDraw(rect, *graphic);
        break;
    case bmCentered: {
        // In a rect from 0 to 100, a graphic 40 wide starts at 30 and one 160 wide at -30, which
        // shows its middle part.
        const int left = rect.Left + (rect.Right - rect.Left - graphic->Width()) / 2;
        const int top = rect.Top + (rect.Bottom - rect.Top - graphic->Height()) / 2;
        const TRect placed{left, top, left + graphic->Width(), top + graphic->Height()};
        canvas.StretchDraw(placed, *graphic);
        canvas.SaveState();
        canvas.ExcludeClipRect(placed);
        canvas.FillRect(rect, Color());
        canvas.RestoreState();
        break;
    }
    case bmNone:
        canvas.FillRect(rect, Color());
        break;
    }
}

// Depends on FSourceRect, which must be set before the call, as PrepareTransition does.
void TCustomTransitionView::CalcDisplayRect()
{
    const TDisplayLayout layout{width(), height(), FFrameWidth, FCenter, FStretch, FProportional};
    FDisplayRect = ComputeDisplayRect(layout, FSourceRect.Right - FSourceRect.Left, FSourceRect.Bottom - FSourceRect.Top);
    if (FOldIsBackground && FOldImage)
        RebuildOldImage();
}

// Paints the background at display size and scales it to the source size, the size in which frames
// are composed. Stretched back on screen, the old image then lines up with the background around
// it. With an empty display rectangle it keeps its former pixels.
void TCustomTransitionView::RebuildOldImage()
{
    const int w = FDisplayRect.Right - FDisplayRect.Left;
    const int h = FDisplayRect.Bottom - FDisplayRect.Top;
    if (w > 0 && h > 0) {
        TBitmap under(w, h);
        {
            QImage view = WritableBitmapView(under);
            QPainter painter(&view);
            // Client coordinates land on the bitmap where the display
            // rectangle begins.
            painter.translate(-FDisplayRect.Left, -FDisplayRect.Top);
            TCanvas canvas(painter, QRegion(ToQRect(FDisplayRect)));
            PaintBackground(canvas, ClientRect());
        }
        std::lock_guard lock(FOldImageLock);
        StretchBlt(*FOldImage, 0, 0, FSourceRect.Right, FSourceRect.Bottom, under, 0, 0, w, h);
    }
    // No worker composes the next frame in manual mode, so the current one is composed again from
    // the new old image. FOldImageLock is released by now, as RenderFrame takes it itself.
    if (FBusy && FManual && !FStopping)
        RenderFrame();
}

void TCustomTransitionView::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    CalcDisplayRect();
    if (!FScreen.Empty())
        update();
}
