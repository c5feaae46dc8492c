// The synchronous call from a worker into the user-interface thread.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "platform/qt_ui_call.h"

namespace {

// Fixture that makes the test's own thread the user-interface thread. A worker's call completes
// only while this thread serves it, so a test with workers has to pump or wait before it joins
// them.
class ThreadUiCall : public ::testing::Test {
protected:
    ThreadUiCall()
    {
        static int argc = 1;
        static char name[] = "platform_tests";
        static char* argv[] = {name, nullptr};
        // Qt allows one application object per process, while this constructor runs again for each
        // test. The arguments are static because Qt keeps referring to them.
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);  // lives for the whole program
    }

    static void PumpUntil(const std::atomic<bool>& done)
    {
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
};

TEST_F(ThreadUiCall, WorkerCallRunsOnTheUiThreadAndReturnsAfterIt)
{
    QThread* uiThread = QThread::currentThread();
    QThread* ranOn = nullptr;
    int value = 0;
    std::atomic<bool> done{false};
    int seenAfter = 0;
    std::thread worker([&] {
        RunOnUiThreadAndWait([&] {
            ranOn = QThread::currentThread();
            value = 42;
        });
        seenAfter = value;
        done = true;
    });
    // Joining first would deadlock: the worker waits for its call to run here, and this thread
    // would wait for the worker.
    PumpUntil(done);
    worker.join();
    EXPECT_EQ(ranOn, uiThread);
    EXPECT_EQ(seenAfter, 42);
}

TEST_F(ThreadUiCall, RunsInlineOnTheUiThread)
{
    bool ran = false;
    // Nothing pumps events in this test, so a call that was queued and waited for would hang; it
    // can only return by running directly.
    RunOnUiThreadAndWait([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(IsUiThread());
}

TEST_F(ThreadUiCall, FailureOfTheCallReachesTheWorker)
{
    std::atomic<bool> done{false};
    std::string message;
    std::thread worker([&] {
        try {
            RunOnUiThreadAndWait([] { throw std::runtime_error("refused"); });
        } catch (const std::runtime_error& e) {
            message = e.what();
        }
        // Set after the catch block, so the pump ends with or without an exception and message is
        // complete before it is read.
        done = true;
    });
    PumpUntil(done);
    worker.join();
    EXPECT_EQ(message, "refused");
}

TEST_F(ThreadUiCall, WaitForAWorkerServesItsCallsInOrder)
{
    // The user-interface thread waits without an event loop while the
    // worker makes several calls before it raises the flag.
    for (int round = 0; round < 50; ++round) {
        // A fresh flag for each of the 50 rounds, since a raised one would end the next wait
        // early.
        TUiWaitFlag ended;
        std::vector<int> order;
        std::thread worker([&] {
            for (int i = 0; i < 5; ++i)
                RunOnUiThreadAndWait([&, i] { order.push_back(i); });
            ended.Raise();
        });
        ended.WaitServingUiCalls();
        worker.join();
        EXPECT_TRUE(ended.IsRaised());
        EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
        // The wake-up events left behind find nothing more to run.
        QCoreApplication::processEvents();
        // Zero shows that all five calls were already served inside the wait.
        EXPECT_EQ(ServePendingUiCalls(), 0);
    }
}

TEST_F(ThreadUiCall, ManyWorkersAtOnce)
{
    constexpr int kWorkers = 6;
    constexpr int kCalls = 40;
    int total = 0;  // touched only on the user-interface thread
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back([&] {
            for (int i = 0; i < kCalls; ++i)
                RunOnUiThreadAndWait([&] { ++total; });
            ++finished;
        });
    // Counts workers, not calls: each adds one after its 40 calls have returned, so at 6 all 240
    // increments of total are done.
    while (finished < kWorkers)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    for (auto& t : workers)
        t.join();
    EXPECT_EQ(total, kWorkers * kCalls);
}

}  // namespace
