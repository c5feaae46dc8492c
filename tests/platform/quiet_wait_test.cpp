#include "platform/qt_quiet_wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/qt_event_pump.h"
#include "tests/support/test_ticks.h"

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

TEST(WaitServingEvents, ADeadlinePastTheTickCountersWrapHoldsTheWaitUntilItPasses)
{
    Application();
    testing_support::TestTicks ticks(testing_support::TicksBeforeWrap(10), testing_support::TestTicks::Running);
    constexpr int kWaitMs = 60;
    QElapsedTimer clock;
    clock.start();
    WaitServingEvents({.deadline = TTickDeadline(kWaitMs)});
    // The counter counts whole milliseconds.
    EXPECT_GE(clock.elapsed(), kWaitMs - 1);
}

TEST(WaitServingEvents, AConditionEndsTheWaitOnceTheEventsServedMakeItTrue)
{
    Application();
    bool flag = false;
    QTimer::singleShot(10, &Application(), [&] { flag = true; });
    const TTickDeadline deadline(60000);
    WaitServingEvents({.deadline = deadline, .done = [&] { return flag; }});
    EXPECT_TRUE(flag);
    EXPECT_FALSE(deadline.Passed());
}

TEST(WaitServingEvents, AConditionSetWithoutAnEventIsReadAgainAfterTheRecheckTime)
{
    Application();
    std::atomic<bool> flag{false};
    std::thread setter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        flag = true;  // no event tells the waiting thread
    });
    const TTickDeadline deadline(60000);
    WaitServingEvents({.deadline = deadline, .done = [&] { return flag.load(); }, .recheckMs = 5});
    setter.join();
    EXPECT_TRUE(flag);
    EXPECT_FALSE(deadline.Passed());
}

TEST(WaitServingEvents, AWaitOverAtOnceStillServesWhatIsPending)
{
    Application();
    struct Case {
        const char* name;
        TEventWait wait;
    } cases[] = {
        {"deadline passed", {.deadline = TTickDeadline(0)}},
        {"condition true", {.done = [] { return true; }}},
        {"neither", {}},
        {"input held back", {.served = TServedEvents::AllButUserInput, .deadline = TTickDeadline(0)}},
    };
    for (const Case& c : cases) {
        int posted = 0;
        QMetaObject::invokeMethod(&Application(), [&] { ++posted; }, Qt::QueuedConnection);
        WaitServingEvents(c.wait);
        EXPECT_EQ(posted, 1) << c.name;
    }
}
