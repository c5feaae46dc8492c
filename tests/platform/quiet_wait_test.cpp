/*
 * Checks that a timed wait keeps delivering queued calls and timers until its full time has
 * passed, and that a wait of zero delivers none. Both tests create the shared application object
 * first, because it is the target of their queued calls.
 */
#include "platform/qt_quiet_wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QCoreApplication& Application()
{
    static int argc = 1;
    static char name[] = "quiet_wait_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app =
        QCoreApplication::instance() ? QCoreApplication::instance() : new QCoreApplication(argc, argv);
    return *app;
}

}  // namespace

TEST(WaitServingNonInputEvents, ServesPostedWorkAndTimersForTheWholeWait)
{
    Application();
    int posted = 0;
    int timerFired = 0;
    QMetaObject::invokeMethod(&Application(), [&] { ++posted; }, Qt::QueuedConnection);
    // Due after 10 ms, well inside the 60 ms wait, so it can fire only if the wait itself serves
    // timers.
    QTimer::singleShot(10, &Application(), [&] { ++timerFired; });

    QElapsedTimer clock;
    clock.start();
    WaitServingNonInputEvents(60);
    EXPECT_GE(clock.elapsed(), 60);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(timerFired, 1);
}

TEST(WaitServingNonInputEvents, NothingToWaitForReturnsAtOnce)
{
    Application();
    int posted = 0;
    QMetaObject::invokeMethod(&Application(), [&] { ++posted; }, Qt::QueuedConnection);
    WaitServingNonInputEvents(0);
    EXPECT_EQ(posted, 0);  // a zero wait serves nothing, like a zero sleep
    QCoreApplication::processEvents();
    EXPECT_EQ(posted, 1);
}
