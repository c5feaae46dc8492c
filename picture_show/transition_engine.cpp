// The transition engine of the picture show control: one transition from
// the image shown to the picture in Picture, frame by frame, on a worker
// thread or on the calling thread, or driven by the host in manual mode.

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>
#include <exception>

#include "picture_show/animate_thread.h"
#include "picture_show/canvas.h"
#include "picture_show/frame_pace.h"
#include "picture_show/transition_view.h"
#include "picture_show/transitions/style_table.h"
#include "platform/blit.h"
#include "platform/numerics.h"
#include "platform/qt_event_pump.h"
#include "platform/qt_ui_call.h"
#include "platform/timing.h"

// Failed frames are logged here, whichever thread made them. On the calling
// thread the failure then goes on to the caller of Start; on the worker,
// whose transition simply ends, the log is all that is left of it.
Q_LOGGING_CATEGORY(lcTransitionEngine, "vistagrab.transition")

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

    // At a photo's size every pass over a bitmap costs milliseconds: the
    // bitmaps that are copied over whole are sized without a fill, and the
    // copies go through BitBlt, which shares big blocks among threads.
    FOldImage = std::make_unique<TBitmap>();
    // The old image is the frame shown, also a half-finished one, when it
    // fits; otherwise it is made from the background by CalcDisplayRect.
    if (FOverDraw && !FScreen.Empty() && FScreen.Width() == w && FScreen.Height() == h) {
        FOldIsBackground = false;
        FOldImage->SetSizeUninitialized(w, h);
        BitBlt(*FOldImage, 0, 0, w, h, FScreen, 0, 0);
    } else {
        FOldIsBackground = true;
        FOldImage->SetSize(w, h);
    }
    // The picture covers the new image whole and has no transparent parts,
    // so no pixel of Color would show under it.
    FNewImage = std::make_unique<TBitmap>();
    FNewImage->SetSizeUninitialized(w, h);
    BitBlt(*FNewImage, 0, 0, w, h, picture, 0, 0);
    // An old image copied from the frame shown is that frame already.
    if (FOldIsBackground) {
        std::lock_guard lock(FScreenLock);
        FScreen.SetSize(w, h);
    }
    FSourceRect = {0, 0, w, h};
    CalcDisplayRect();
    if (FOldIsBackground) {
        std::lock_guard lock(FScreenLock);
        BitBlt(FScreen, 0, 0, w, h, *FOldImage, 0, 0);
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
    bool abandoned = false;
    RunFrames({
        .goOn =
            [&](bool more) {
                if (!StillRunning(transition)) {
                    abandoned = true;  // a handler of this frame ended it
                    return false;
                }
                return more && !FManual && !FStopping;
            },
        .pause =
            [&](std::uint32_t milliseconds) {
                WaitServingEvents({.served = TServedEvents::All,
                                   .deadline = TTickDeadline(milliseconds),
                                   .done = [&] { return !alive || FManual || FStopping || !StillRunning(transition); }});
                abandoned = !alive || !StillRunning(transition);
                return !abandoned;
            },
    });
    if (abandoned)
        return;
    // A loop left because Manual was switched on leaves the transition for
    // the host to drive.
    if (FStopping || !FManual)
        EndTransition();
}

void TCustomTransitionView::RunFrames(const TFrameLoop& loop)
{
    int step = Step();
    for (;;) {
        std::uint32_t elapsed = 0;
        bool more;
        try {
            more = NextStep(step, elapsed);
        } catch (const std::exception& failure) {
            LogFrameFailure(failure.what());
            throw;
        } catch (...) {
            LogFrameFailure("an exception of unknown type");
            throw;
        }
        if (!loop.goOn(more))
            return;
        const TFramePace pace = PaceAfterFrame(step, Step(), Delay(), elapsed, ExactTiming());
        if (!pace.onTime) {
            step = pace.step;
            continue;
        }
        if (!loop.pause(pace.pause))
            return;
        // Read again: a Step changed during the pause applies at once.
        step = Step();
    }
}

void TCustomTransitionView::LogFrameFailure(const char* what) const
{
    qCWarning(lcTransitionEngine, "The frame for progress %d of style %d failed: %s", Progress(), Style(), what);
}

bool TCustomTransitionView::NextStep(int step, std::uint32_t& elapsed)
{
    const std::uint32_t t0 = GetTickCount();
    const bool reverse = Reverse();
    SetProgress(static_cast<std::uint8_t>(NextProgress(FProgress, step, reverse)));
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
