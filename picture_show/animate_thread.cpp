#include "picture_show/animate_thread.h"

#include <QCoreApplication>

#include <chrono>
#include <stdexcept>

#include "picture_show/transition_view.h"

namespace {

QThread::Priority ToQtPriority(TThreadPriority priority)
{
    switch (priority) {
    case TCustomTransitionView::tpIdle: return QThread::IdlePriority;
    case TCustomTransitionView::tpLowest: return QThread::LowestPriority;
    case TCustomTransitionView::tpLower: return QThread::LowPriority;
    case TCustomTransitionView::tpNormal: return QThread::NormalPriority;
    case TCustomTransitionView::tpHigher: return QThread::HighPriority;
    case TCustomTransitionView::tpHighest: return QThread::HighestPriority;
    case TCustomTransitionView::tpTimeCritical: return QThread::TimeCriticalPriority;
    }
    return QThread::NormalPriority;
}

}  // namespace

TAnimateThread::TAnimateThread(TCustomTransitionView* view) : FView(view)
{
    start(ToQtPriority(view->ThreadPriority()));
    // A thread that could not be made never raises its end flag, and every
    // wait for it would hang: fail here, so the caller's Start or SetManual
    // fails instead. (A loop that has already ended counts as finished.)
    if (!isRunning() && !isFinished())
        throw std::runtime_error("the animation thread could not be started");
}

TAnimateThread::~TAnimateThread()
{
    Terminate();
    wait();
}

void TAnimateThread::Terminate()
{
    {
        std::lock_guard lock(FMutex);
        FTerminated = true;
    }
    FWake.notify_all();
}

bool TAnimateThread::Terminated() const
{
    std::lock_guard lock(FMutex);
    return FTerminated;
}

void TAnimateThread::Pause(std::uint32_t milliseconds)
{
    std::unique_lock lock(FMutex);
    FWake.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return FTerminated; });
}

void TAnimateThread::run()
{
    TCustomTransitionView* const view = FView;
    try {
        if (!Terminated())
            view->RunFrames({
                .goOn =
                    [this](bool more) {
                        if (!more)
                            Terminate();
                        return !Terminated();
                    },
                .pause =
                    [this](std::uint32_t milliseconds) {
                        Pause(milliseconds);
                        return !Terminated();
                    },
            });
    } catch (...) {
        // A failing frame, logged by the loop, ends it; the transition then
        // ends as after its last frame.
    }
    // Past the flag only locals are used: the user-interface thread frees
    // this object once the thread has ended, and keeps the control alive
    // until then.
    FEnded.Raise();
    QCoreApplication::postEvent(view, new QEvent(kAnimationDoneEvent));
}
