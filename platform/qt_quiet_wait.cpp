#include "platform/qt_quiet_wait.h"

#include <QCoreApplication>

#include <chrono>
#include <thread>

#include "platform/qt_event_pump.h"

void WaitServingNonInputEvents(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    if (!QCoreApplication::instance()) {
        // No event loop to serve: a plain sleep keeps the wait's length.
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return;
    }
    WaitServingEvents({.served = TServedEvents::AllButUserInput,
                       .deadline = TTickDeadline(static_cast<std::uint32_t>(milliseconds))});
}
