#include "platform/qt_event_pump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace {

QEventLoop::ProcessEventsFlags Flags(TServedEvents served)
{
    return served == TServedEvents::AllButUserInput ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents;
}

}  // namespace

void ProcessPendingEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void WaitServingEvents(const TEventWait& wait)
{
    const QEventLoop::ProcessEventsFlags flags = Flags(wait.served);
    QCoreApplication::processEvents(flags);
    if (!wait.deadline && !wait.done)
        return;
    const auto over = [&] { return (wait.done && wait.done()) || (wait.deadline && wait.deadline->Passed()); };
    // Processing events in a loop rather than running a nested event loop:
    // once the program has been told to end, a nested loop would return at
    // once and the wait would lose its length. The timers only end the wait
    // for more events: at the deadline, and to read `done` again.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    QTimer recheck;
    if (wait.recheckMs > 0)
        recheck.start(wait.recheckMs);
    while (!over()) {
        if (wait.deadline && !wake.isActive())
            wake.start(static_cast<int>(std::max<std::uint32_t>(wait.deadline->Remaining(), 1)));
        QCoreApplication::processEvents(flags | QEventLoop::WaitForMoreEvents);
    }
}
