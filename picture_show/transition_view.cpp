// Creation, destruction, the settings and their setters, the events and the
// style names of the picture show control.

#include "picture_show/transition_view.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPalette>

#include <algorithm>

#include "picture_show/animate_thread.h"
#include "picture_show/canvas.h"
#include "picture_show/transitions/style_table.h"

namespace {

// The grey of an active window's border in the classic desktop scheme.
const QColor kActiveBorderColor(180, 180, 180);

const QString kCustomStyleName = QStringLiteral("Custom");

// Case folding lets "custom" match "Custom"; the comparison then follows the collation of the
// current locale rather than code points.
bool SameText(const QString& a, const QString& b)
{
    return QString::localeAwareCompare(a.toCaseFolded(), b.toCaseFolded()) == 0;
}

}  // namespace

TCustomTransitionView::TCustomTransitionView(QWidget* parent) : QWidget(parent), FFrameColor(kActiveBorderColor)
{
    // The control paints every pixel of its client area and is never erased.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // A host can change the picture directly through Picture(), without SetPicture, so the control
    // listens to the picture itself.
    FPicture.OnChange = [this] { PictureChanged(); };
    FBgPicture.OnChange = [this] { BgPictureChanged(); };
    resize(100, 100);
}

TCustomTransitionView::~TCustomTransitionView()
{
    // When a derived destructor has already made this call, Stop finds FBusy false and returns at
    // once.
    StopForDestruction();
    FPicture.OnChange = nullptr;
    FBgPicture.OnChange = nullptr;
}

void TCustomTransitionView::StopForDestruction()
{
    // Marked first, so that the transition ends without firing any event.
    FDestroying = true;
    // EndTransition sees FDestroying and returns before OnComplete and OnStop; a repaint the
    // worker has asked for is skipped on the same flag.
    Stop();
}

// A transition under way is not affected: PrepareTransition gave it a copy of the picture in
// FNewImage.
void TCustomTransitionView::SetPicture(const TPicture& value) { FPicture.Assign(value); }

void TCustomTransitionView::SetBgPicture(const TPicture& value) { FBgPicture.Assign(value); }

void TCustomTransitionView::SetBgMode(TBackgroundMode value)
{
    if (value == FBgMode)
        return;
    FBgMode = value;
    if (!FBgPicture.HasGraphic())
        return;
    // FOldImage exists only during a transition. If it was copied from the frame shown, it holds
    // no background and must stay as it is.
    if (FOldIsBackground && FOldImage)
        RebuildOldImage();
    update();
}

void TCustomTransitionView::SetFrameColor(const QColor& value)
{
    if (value == FFrameColor)
        return;
    FFrameColor = value;
    if (FFrameWidth != 0 && !FScreen.Empty())
        update();
}

void TCustomTransitionView::SetFrameWidth(int value)
{
    value = std::max(value, 0);
    if (value == FFrameWidth)
        return;
    FFrameWidth = value;
    // The size is settled first, because the display rectangle is in client coordinates.
    if (FAutoSize)
        AdjustSize();
    if (!FScreen.Empty()) {
        CalcDisplayRect();
        update();
    }
}

void TCustomTransitionView::SetCenter(bool value)
{
    if (value == FCenter)
        return;
    FCenter = value;
    CalcDisplayRect();
    if (!FScreen.Empty())
        update();
}

void TCustomTransitionView::SetStretch(bool value)
{
    if (value == FStretch)
        return;
    FStretch = value;
    CalcDisplayRect();
    if (!FScreen.Empty())
        update();
}

void TCustomTransitionView::SetProportional(bool value)
{
    if (value == FProportional)
        return;
    FProportional = value;
    CalcDisplayRect();
    if (!FScreen.Empty())
        update();
}

QColor TCustomTransitionView::Color() const { return palette().color(QPalette::Window); }

void TCustomTransitionView::SetColor(const QColor& value)
{
    // A value equal to the inherited colour ends here, so the control keeps following its parent's
    // palette.
    if (value == Color())
        return;
    QPalette p = palette();
    p.setColor(QPalette::Window, value);
    setPalette(p);
    update();
}

void TCustomTransitionView::SetAutoSize(bool value)
{
    if (value == FAutoSize)
        return;
    FAutoSize = value;
    if (FAutoSize)
        AdjustSize();
}

void TCustomTransitionView::SetAlign(TAlign value)
{
    if (value == FAlign)
        return;
    FAlign = value;
    if (FAutoSize)
        AdjustSize();
}

void TCustomTransitionView::AdjustSize()
{
    int w = width();
    int h = height();
    // w and h start as the current size, so a side that CanAutoSize leaves alone keeps its length.
    // An override may answer false to prevent the resize.
    if (CanAutoSize(w, h) && (w != width() || h != height()))
        resize(w, h);
}

// The frame counts on both sides: a 640 x 480 picture with FrameWidth 2 proposes 644 x 484. With
// alTop the width stays as passed in and only the height becomes 484; with alLeft it is the
// reverse.
bool TCustomTransitionView::CanAutoSize(int& newWidth, int& newHeight)
{
    if (!FPicture.HasGraphic() || FAlign == alClient)
        return true;
    // The client area is the whole widget: it has no border of its own.
    if (FAlign != alTop && FAlign != alBottom)
        newWidth = FPicture.Width() + 2 * FFrameWidth;
    if (FAlign != alLeft && FAlign != alRight)
        newHeight = FPicture.Height() + 2 * FFrameWidth;
    return true;
}

// The lower bound keeps a transition moving: with a step of 0 the progress would never reach its
// end value.
void TCustomTransitionView::SetStep(int value) { FStep = std::clamp(value, 1, 100); }

void TCustomTransitionView::SetStyle(int value)
{
    // RenderFrame and StyleName index the style table without a check of their own, so this range
    // test is what keeps them inside it.
    if (value == FStyle.load() || value < 0 || value > kStyleCount)
        return;
    {
        // Waits for a frame under composition, which ends with its style.
        std::lock_guard lock(FLock);
        FStyle = value;
    }
    // In manual mode no loop makes the next frame, and SetProgress ignores an unchanged value, so
    // the current frame is composed again here in the new style.
    if (FBusy && FManual && !FStopping) {
        RenderFrame();
        update(ToQRect(FDisplayRect));
    }
}

QString TCustomTransitionView::StyleName() const
{
    // Read once, so that the test for 0 and the table index use the same value.
    const int style = FStyle.load();
    if (style == 0)
        return kCustomStyleName;
    return QString::fromLatin1(Effects()[style].Name);
}

void TCustomTransitionView::SetStyleName(const QString& value)
{
    if (SameText(value, kCustomStyleName)) {
        SetStyle(0);
        return;
    }
    // The first match wins, so the names shared by 18 and 33, 25 and 34
    // select 18 and 25.
    for (int n = 1; n <= kStyleCount; ++n) {
        if (SameText(value, QString::fromLatin1(Effects()[n].Name))) {
            SetStyle(n);
            return;
        }
    }
}

int TCustomTransitionView::GetStyleNames(QStringList& strings) const
{
    strings.reserve(strings.size() + kStyleCount);
    // Entry 0 is left out, so the name appended at position i belongs to style i + 1.
    for (int n = 1; n <= kStyleCount; ++n)
        strings.append(QString::fromLatin1(Effects()[n].Name));
    return kStyleCount;
}

void TCustomTransitionView::PictureChanged()
{
    if (FDestroying)
        return;
    // Resized before OnChange fires, so a handler sees the new size. A cleared picture leaves the
    // size alone but is still reported.
    if (FPicture.HasGraphic() && FAutoSize)
        AdjustSize();
    DoChange();
}

void TCustomTransitionView::BgPictureChanged()
{
    if (FBgMode == bmNone)
        return;
    // Each frame starts from a copy of FOldImage, so the new background also shows through in the
    // frames that follow.
    if (FOldIsBackground && FOldImage)
        RebuildOldImage();
    update();
}

// The firing operations: each calls its handler only when one is attached.
void TCustomTransitionView::DoChange()
{
    if (FOnChange)
        FOnChange(this);
}

void TCustomTransitionView::DoProgress()
{
    if (FOnProgress)
        FOnProgress(this);
}

void TCustomTransitionView::DoCustomDraw(TBitmap& picture, TBitmap& screen)
{
    // Called from RenderFrame with FScreenLock held, and under SetProgress with FLock too. A
    // handler must not set the style or the progress, as both take FLock, which is not recursive.
    if (FOnCustomDraw)
        FOnCustomDraw(this, picture, screen);
}

void TCustomTransitionView::DoBeforeNewFrame(TBitmap& picture, TBitmap& screen)
{
    // At this point screen holds just the old image.
    if (FOnBeforeNewFrame)
        FOnBeforeNewFrame(this, picture, screen);
}

void TCustomTransitionView::DoAfterNewFrame(TBitmap& picture, TBitmap& screen)
{
    if (FOnAfterNewFrame)
        FOnAfterNewFrame(this, picture, screen);
}

void TCustomTransitionView::DoComplete()
{
    if (FOnComplete)
        FOnComplete(this);
}

void TCustomTransitionView::DoStart(TBitmap& picture, TBitmap& screen)
{
    // Here screen is FOldImage, not FScreen, so whatever a handler draws into it becomes part of
    // the frames to come.
    if (FOnStart)
        FOnStart(this, picture, screen);
}

// Follows OnComplete when a transition ran to its end, and comes without it after Stop.
void TCustomTransitionView::DoStop()
{
    if (FOnStop)
        FOnStop(this);
}

void TCustomTransitionView::enterEvent(QEnterEvent* e)
{
    QWidget::enterEvent(e);
    if (FOnMouseEnter)
        FOnMouseEnter(this);
}

void TCustomTransitionView::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    if (FOnMouseLeave)
        FOnMouseLeave(this);
}

void TCustomTransitionView::mouseDoubleClickEvent(QMouseEvent* e)
{
    QWidget::mouseDoubleClickEvent(e);
    if (FOnDblClick)
        FOnDblClick(this);
}

TTransitionView::TTransitionView(QWidget* parent) : TCustomTransitionView(parent) {}

TTransitionView::~TTransitionView() { StopForDestruction(); }

QPixmap TTransitionView::PicturePixmap() const { return QPixmap::fromImage(Picture().ToImage()); }

// A null pixmap gives a null image, which leaves the picture without a graphic.
void TTransitionView::SetPicturePixmap(const QPixmap& value) { Picture().Assign(value.toImage()); }

QPixmap TTransitionView::BgPicturePixmap() const { return QPixmap::fromImage(BgPicture().ToImage()); }

void TTransitionView::SetBgPicturePixmap(const QPixmap& value) { BgPicture().Assign(value.toImage()); }

// Clamped before the cast, which would otherwise wrap: 70000 becomes 65535, not 4464, and -1
// becomes 0, not 65535.
void TTransitionView::SetDelayValue(int value) { SetDelay(static_cast<std::uint16_t>(std::clamp(value, 0, 65535))); }
