#include "platform/qt_quiet_wait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <thread>

void WaitServingNonInputEvents(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    if (!QCoreApplication::instance()) {
        // No event loop to serve: a plain sleep keeps the wait's length.
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return;
    }
    // Processing events in a loop rather than running a nested event loop:
    // once the program has been told to end, a nested loop would return at
    // once and the wait would lose its length.
    const QDeadlineTimer deadline(milliseconds, Qt::PreciseTimer);
    QTimer wake;  // only ends the wait for more events at the deadline
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    while (!deadline.hasExpired()) {
        if (!wake.isActive())
            wake.start(std::max<qint64>(deadline.remainingTime(), 1));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    }
}
