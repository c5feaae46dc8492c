// The transition engine of the picture show control: one transition from
// the image shown to the picture in Picture, frame by frame, on a worker
// thread or on the calling thread, or driven by the host in manual mode.

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <limits>

#include "picture_show/animate_thread.h"
#include "picture_show/canvas.h"
#include "picture_show/transition_view.h"
#include "picture_show/transitions/style_table.h"
#include "platform/blit.h"
#include "platform/numerics.h"
#include "platform/qt_ui_call.h"
#include "platform/timing.h"

void TCustomTransitionView::Start()
{
    if (!FPicture.HasGraphic() || FBusy)
        return;
    FBusy = true;
    ++FTransition;
    try {
        PrepareTransition();
        if (!FManual && !FStopping)
            Animate();
    } catch (...) {
        FNewImage.reset();
        FOldImage.reset();
        FBusy = false;
        throw;
    }
}

void TCustomTransitionView::PrepareTransition()
{
    const TBitmap& picture = *FPicture.Graphic();
    const int w = picture.Width();
    const int h = picture.Height();

    FOldImage = std::make_unique<TBitmap>();
    // The old image is the frame shown, also a half-finished one, when it
    // fits; otherwise it is made from the background by CalcDisplayRect.
    if (FOverDraw && !FScreen.Empty() && FScreen.Width() == w && FScreen.Height() == h) {
        FOldIsBackground = false;
        *FOldImage = FScreen;
    } else {
        FOldIsBackground = true;
        FOldImage->SetSize(w, h);
    }
    FNewImage = std::make_unique<TBitmap>();
    FNewImage->SetSize(w, h, ColorRef());
    BitBlt(*FNewImage, 0, 0, w, h, picture, 0, 0);
    {
        std::lock_guard lock(FScreenLock);
        FScreen.SetSize(w, h);
    }
    FSourceRect = {0, 0, w, h};
    CalcDisplayRect();
    {
        std::lock_guard lock(FScreenLock);
        FScreen = *FOldImage;
    }
    FProgress = Reverse() ? 100 : 0;
    update();
    DoStart(*FNewImage, *FOldImage);
}

void TCustomTransitionView::Animate()
{
    if (FThreaded) {
        FThread = std::make_shared<TAnimateThread>(this);
        return;
    }
    // Handlers run during the pumping may stop this transition, start
    // another, or destroy the control.
    const QPointer<TCustomTransitionView> alive(this);
    const std::uint64_t transition = FTransition;
    int step = Step();
    for (;;) {
        std::uint32_t elapsed = 0;
        const bool more = NextStep(step, elapsed);
        if (!StillRunning(transition))
            return;  // a handler of this frame ended it
        if (!more || FManual || FStopping)
            break;
        const std::int32_t pause = Delay() - static_cast<std::int32_t>(elapsed);
        if (pause >= 0) {
            const std::uint32_t deadline = GetTickCount() + static_cast<std::uint32_t>(pause);
            // The timer only wakes the wait for more events at the deadline.
            QTimer wake;
            wake.setSingleShot(true);
            wake.setTimerType(Qt::PreciseTimer);
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            while (alive && GetTickCount() < deadline && !FManual && !FStopping && StillRunning(transition)) {
                if (!wake.isActive())
                    wake.start(std::max<std::int32_t>(static_cast<std::int32_t>(deadline - GetTickCount()), 1));
                QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            }
            if (!alive || !StillRunning(transition))
                return;
            step = Step();
        } else if (ExactTiming()) {
            step = LateStep(elapsed);
        }
    }
    // A loop left because Manual was switched on leaves the transition for
    // the host to drive.
    if (FStopping || !FManual)
        EndTransition();
}

int TCustomTransitionView::LateStep(std::uint32_t elapsed) const
{
    const int step = Step();
    const int delay = Delay();
    // With no delay there is no pace to keep: every frame advances by Step.
    if (delay == 0)
        return step;
    const auto late = static_cast<std::int32_t>(std::min<std::uint32_t>(elapsed, std::numeric_limits<std::int32_t>::max()));
    const int paced = MulDiv(step, late, delay);
    return paced < 1 || paced > 100 ? 100 : paced;
}

bool TCustomTransitionView::NextStep(int step, std::uint32_t& elapsed)
{
    const std::uint32_t t0 = GetTickCount();
    const int p = FProgress;
    const bool reverse = Reverse();
    int next;
    if (!reverse)
        next = p < 100 - step ? p + step : 100;
    else
        next = step < p ? p - step : 0;
    SetProgress(static_cast<std::uint8_t>(next));
    const bool more = reverse ? FProgress != 0 : FProgress != 100;
    elapsed = GetTickCount() - t0;
    return more;
}

void TCustomTransitionView::SetProgress(int value)
{
    value = std::clamp(value, 0, 100);
    if (!FBusy || value == FProgress)
        return;
    {
        std::lock_guard lock(FLock);
        FProgress = static_cast<std::uint8_t>(value);
        RenderFrame();
    }
    RepaintDisplayRect();
    DoProgress();
}

void TCustomTransitionView::RenderFrame()
{
    const int w = FSourceRect.Right;
    const int h = FSourceRect.Bottom;
    std::lock_guard screenLock(FScreenLock);
    {
        std::lock_guard oldLock(FOldImageLock);
        BitBlt(FScreen, 0, 0, w, h, *FOldImage, 0, 0);
    }
    DoBeforeNewFrame(*FNewImage, FScreen);
    const int progress = FProgress;
    const int style = FStyle;
    if (progress == 100) {
        BitBlt(FScreen, 0, 0, w, h, *FNewImage, 0, 0);
    } else if (progress != 0) {
        if (style == 0) {
            // Without a handler the frame stays the old image.
            DoCustomDraw(*FNewImage, FScreen);
        } else if (w > 0 && h > 0) {
            const TExtents e = ComputeExtents(w, h, progress);
            Effects()[style].Proc(FScreen, *FNewImage, w, h, e.X, e.Y, progress);
        }
    }
    DoAfterNewFrame(*FNewImage, FScreen);
}

void TCustomTransitionView::RepaintDisplayRect()
{
    if (IsUiThread()) {
        repaint(ToQRect(FDisplayRect) & rect());
        return;
    }
    // The worker waits until the user-interface thread has painted.
    RunOnUiThreadAndWait([this] {
        if (!FDestroying)
            repaint(ToQRect(FDisplayRect) & rect());
    });
}

void TCustomTransitionView::EndTransition()
{
    FBusy = false;
    FNewImage.reset();
    FOldImage.reset();
    if (FDestroying)
        return;
    if (!FStopping)
        DoComplete();
    DoStop();
}

void TCustomTransitionView::Stop()
{
    if (!FBusy || FStopping)
        return;
    FStopping = true;
    // An OnStop handler may destroy the control.
    struct Reset {
        QPointer<TCustomTransitionView> view;
        ~Reset()
        {
            if (view)
                view->FStopping = false;
        }
    } reset{this};
    if (FManual)
        EndTransition();
    else if (!StopAnimationThread())
        EndTransition();
}

bool TCustomTransitionView::StopAnimationThread()
{
    if (!FThread)
        return false;
    const std::shared_ptr<TAnimateThread> thread = FThread;
    thread->Terminate();
    // The worker may be waiting for the user-interface thread (its repaint,
    // a handler's call): serve it while waiting.
    thread->Ended().WaitServingUiCalls();
    thread->wait();
    // Its end event is queued by now; handle it here instead.
    QCoreApplication::removePostedEvents(this, kAnimationDoneEvent);
    if (FThread == thread)
        AnimationDone();
    return true;
}

bool TCustomTransitionView::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::ParentAboutToChange:
    case QEvent::ParentChange:
        // Moving the control to another parent ends a running transition
        // first, with OnStop. A widget that was never shown gets only the
        // second event.
        Stop();
        break;
    default:
        if (e->type() == kAnimationDoneEvent) {
            if (FThread && FThread->Ended().IsRaised())
                AnimationDone();
            return true;
        }
        break;
    }
    return QWidget::event(e);
}

void TCustomTransitionView::AnimationDone()
{
    const std::shared_ptr<TAnimateThread> thread = std::move(FThread);
    thread->Ended().WaitServingUiCalls();
    thread->wait();
    if (FStopping || !FManual)
        EndTransition();
}

void TCustomTransitionView::SetManual(bool value)
{
    if (value == FManual)
        return;
    FManual = value;
    // A running worker is stopped; with Manual now set the transition stays
    // at its progress.
    StopAnimationThread();
    if (!FBusy)
        FProgress = Reverse() ? 100 : 0;
    else if (!FManual)
        Animate();
}

void TCustomTransitionView::Clear()
{
    if (FBusy || FScreen.Empty())
        return;
    {
        std::lock_guard lock(FScreenLock);
        FScreen.SetSize(0, 0);
    }
    FSourceRect = {};
    FDisplayRect = {};
    update();
}
