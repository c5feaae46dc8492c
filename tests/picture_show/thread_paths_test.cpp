// The paths where the user-interface thread and a control's worker meet:
// run many times over, so a deadlock or a race shows (the suite also runs
// under ThreadSanitizer).

#include <gtest/gtest.h>

#include <QSlider>
#include <QTimer>

#include <atomic>

#include "platform/qt_ui_call.h"
#include "tests/picture_show/view_test_support.h"

using namespace view_test;

namespace {

constexpr int kRounds = 30;

class ThreadPaths : public ::testing::Test {
protected:
    ThreadPaths() { App(); }

    // A shown, threaded control with a fast frame loop.
    static std::unique_ptr<TTransitionView> MakeView(int step = 2)
    {
        auto view = std::make_unique<TTransitionView>();
        view->resize(64, 48);
        view->SetCenter(true);
        view->SetStretch(true);
        view->SetStep(step);
        view->SetDelay(1);
        view->Picture().Assign(Solid(32, 24, kRed));
        view->show();
        return view;
    }

    // Starts `view` and pumps events until it is part way through, at a
    // point that moves with `round` so the rounds meet the worker at
    // different frames.
    static bool StartAndRunPartWay(TTransitionView& view, int round)
    {
        view.Start();
        const int until = 2 + 2 * (round % 10);
        return PumpUntil([&] { return view.Progress() >= until; });
    }
};

TEST_F(ThreadPaths, StopMidTransition)
{
    for (int round = 0; round < kRounds; ++round) {
        auto view = MakeView();
        EventLog log;
        log.Attach(*view);
        ASSERT_TRUE(StartAndRunPartWay(*view, round));
        view->Stop();
        EXPECT_FALSE(view->Busy());
        QCoreApplication::processEvents();
        EXPECT_EQ(log.Count("Stop"), 1) << round;
        // A natural end may beat the stop only at the last frame.
        if (log.Count("Complete") != 0) {
            EXPECT_EQ(view->Progress(), 100);
        }
    }
}

TEST_F(ThreadPaths, DestroyMidTransition)
{
    for (int round = 0; round < kRounds; ++round) {
        auto view = MakeView();
        EventLog log;
        log.Attach(*view);
        ASSERT_TRUE(StartAndRunPartWay(*view, round));
        const bool ended = !view->Busy();
        view.reset();
        QCoreApplication::processEvents();
        if (!ended) {
            EXPECT_EQ(log.Count("Stop") + log.Count("Complete"), 0) << round;
        }
    }
}

TEST_F(ThreadPaths, ManualToggledMidTransition)
{
    for (int round = 0; round < kRounds; ++round) {
        auto view = MakeView(1);
        EventLog log;
        log.Attach(*view);
        view->Start();
        for (int toggle = 0; toggle < 5 && view->Busy(); ++toggle) {
            const int from = view->Progress();
            ASSERT_TRUE(PumpUntil([&] { return view->Progress() > from || !view->Busy(); }));
            view->SetManual(true);
            const int held = view->Progress();
            QCoreApplication::processEvents();
            EXPECT_EQ(view->Progress(), held);
            view->SetManual(false);
        }
        ASSERT_TRUE(PumpUntil([&] { return !view->Busy(); }));
        EXPECT_EQ(log.Count("Complete"), 1) << round;
        EXPECT_EQ(log.Count("Stop"), 1) << round;
        EXPECT_EQ(view->Progress(), 100);
    }
}

TEST_F(ThreadPaths, StyleChangedOnEveryFrame)
{
    for (int round = 0; round < kRounds / 3; ++round) {
        auto view = MakeView(1);
        // From the worker, through the user-interface thread...
        view->SetOnProgress([&](TCustomTransitionView* s) {
            RunOnUiThreadAndWait([s] { s->SetStyle(s->Style() % 171 + 1); });
        });
        // ...and from the user-interface thread's own timer.
        QTimer timer;
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [&] { view->SetStyle((view->Style() + 7) % 172); });
        timer.start();
        view->Start();
        ASSERT_TRUE(PumpUntil([&] { return !view->Busy(); }));
        timer.stop();
        EXPECT_EQ(view->Progress(), 100);
        EXPECT_EQ(view->Screen().Pixel(0, 0), kRed);
    }
}

TEST_F(ThreadPaths, ProgressHandlerSetsASliderWhileTheUiStops)
{
    // As the review page does: the worker's handler moves a slider on the
    // user-interface thread, which may be busy stopping that very worker.
    for (int round = 0; round < kRounds; ++round) {
        auto view = MakeView();
        QSlider slider;
        slider.setRange(0, 100);
        std::atomic<int> calls{0};
        view->SetOnProgress([&](TCustomTransitionView* s) {
            const int p = s->Progress();
            RunOnUiThreadAndWait([&, p] { slider.setValue(p); });
            ++calls;
        });
        view->Start();
        ASSERT_TRUE(PumpUntil([&] { return calls >= 1 + round % 5; }));
        view->Stop();
        EXPECT_FALSE(view->Busy());
        EXPECT_EQ(slider.value(), view->Progress());
    }
}

TEST_F(ThreadPaths, TwoControlsAnimateSideBySide)
{
    auto first = MakeView(1);
    auto second = MakeView(1);
    second->SetReverse(true);
    EventLog a, b;
    a.Attach(*first);
    b.Attach(*second);
    first->Start();
    second->Start();
    ASSERT_TRUE(PumpUntil([&] { return !first->Busy() && !second->Busy(); }));
    EXPECT_EQ(a.Count("Progress"), 100);
    EXPECT_EQ(b.Count("Progress"), 100);
    EXPECT_EQ(first->Progress(), 100);
    EXPECT_EQ(second->Progress(), 0);
}

}  // namespace
