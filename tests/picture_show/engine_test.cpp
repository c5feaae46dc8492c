// The transition engine: progress sequences, event order, stopping, manual
// mode, old images, failures and the end-to-end picture.

#include <gtest/gtest.h>

#include <QPaintEvent>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "tests/picture_show/view_test_support.h"
#include "tests/support/test_ticks.h"

using namespace view_test;

namespace {

// A delay no test waits for: a transition with it advances only when a
// test makes it, and a stop cuts the wait short.
constexpr std::uint16_t kForever = 60000;

// Collects the messages of one logging category, from any thread, while it
// lives.
class WarningLog {
public:
    // Category and lines are reset before the handler is installed, so messages kept from an
    // earlier log cannot show up in this one.
    explicit WarningLog(const char* category)
    {
        {
            std::lock_guard lock(Mutex());
            Category() = category;
            Collected().clear();
        }
        previous_ = qInstallMessageHandler(&Collect);
    }
    // Puts the previous handler back, so logs that overlap must end in reverse order. They would
    // also share one category and one list, which makes a single log at a time the rule.
    ~WarningLog() { qInstallMessageHandler(previous_); }
    // Returns a copy made under the lock, since a worker may be adding lines meanwhile.
    std::vector<std::string> Lines() const
    {
        std::lock_guard lock(Mutex());
        return Collected();
    }

private:
    // Collects every severity of the chosen category and drops all other messages without passing
    // them on. The null check has to come first, because comparing a std::string with a null
    // pointer is undefined.
    static void Collect(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        std::lock_guard lock(Mutex());
        if (context.category && Category() == context.category)
            Collected().push_back(message.toStdString());
    }
    // Qt's message handler is a plain function pointer without user data, so its state has to be
    // static. Function-local statics are set up on first use, which C++ guarantees to happen once
    // even with several threads.
    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::string& Category()
    {
        static std::string category;
        return category;
    }
    static std::vector<std::string>& Collected()
    {
        static std::vector<std::string> lines;
        return lines;
    }

    QtMessageHandler previous_;
};

class Engine : public ::testing::Test {
protected:
    // A QWidget needs the application object to exist, so it is made before a test body can
    // construct a view.
    Engine() { App(); }

    // Touches just the threading, step, delay, style and picture. Colour, reverse, manual mode and
    // handlers can be set before or after the call, but a test that wants another style or picture
    // must set it afterwards.
    static void Prepare(TTransitionView& view, bool threaded, int step = 4, std::uint16_t delay = 0)
    {
        view.SetThreaded(threaded);
        view.SetStep(step);
        view.SetDelay(delay);
        view.SetStyle(0);  // drawn by the tests' handlers, whatever families exist
        view.Picture().Assign(Solid(16, 12, kRed));
    }

    // Starts and, when threaded, pumps until the transition has ended.
    static void RunToEnd(TTransitionView& view)
    {
        view.Start();
        // On the calling thread Start has already run the whole transition, so this holds at once.
        // A failed assertion leaves this helper, not the calling test.
        ASSERT_TRUE(PumpUntil([&] { return !view.Busy(); }));
    }

    // The full event list of a transition that ends by itself: {25, 50} gives Start, 25, 50,
    // Complete, Stop.
    static std::vector<std::string> Sequence(std::initializer_list<int> progress)
    {
        std::vector<std::string> out{"Start"};
        for (int p : progress)
            out.push_back(std::to_string(p));
        out.push_back("Complete");
        out.push_back("Stop");
        return out;
    }

    // Both ends are included when the step meets them: Range(96, 0, -4) gives 25 values from 96
    // down to 0. The sign of the step selects the end test, and a step of 0 must not be passed.
    static std::vector<int> Range(int from, int to, int by)
    {
        std::vector<int> v;
        for (int p = from; by > 0 ? p <= to : p >= to; p += by)
            v.push_back(p);
        return v;
    }
};

TEST_F(Engine, ProgressSequencesOnBothThreads)
{
    // The start value is not reported, so forward begins at the first step and reverse at 100
    // minus the step. The last step is cut to the end value: with step 3, progress 99 is followed
    // by 100 and not by 102.
    struct Case { int step; bool reverse; std::vector<int> frames; } cases[] = {
        {4, false, Range(4, 100, 4)},
        {3, false, [] { auto v = Range(3, 99, 3); v.push_back(100); return v; }()},
        {100, false, {100}},
        {4, true, Range(96, 0, -4)},
        {100, true, {0}},
    };
    for (bool threaded : {false, true}) {
        for (const Case& c : cases) {
            TTransitionView view;
            view.SetColor(QColor(0, 0, 255));  // the old image: the plain background
            Prepare(view, threaded, c.step);
            view.SetReverse(c.reverse);
            EventLog log;
            log.Attach(view);
            RunToEnd(view);
            std::vector<std::string> want{"Start"};
            for (int p : c.frames)
                want.push_back(std::to_string(p));
            want.push_back("Complete");
            want.push_back("Stop");
            EXPECT_EQ(log.Names(), want) << "step " << c.step << " reverse " << c.reverse << " threaded " << threaded;
            EXPECT_EQ(view.Progress(), c.reverse ? 0 : 100);
            // Forward ends on the new picture, reverse on the old image.
            EXPECT_EQ(view.Screen().Pixel(8, 6), c.reverse ? kBlue : kRed);
        }
    }
}

TEST_F(Engine, EachFrameIsComposedThenPaintedThenReported)
{
    // Records the steps of every frame; the paint is the widget's own.
    struct Recording : TTransitionView {
        // In threaded mode the frame handlers add steps from the worker while paintEvent adds them
        // from the UI thread.
        std::mutex mutex;
        std::vector<std::string> steps;
        void Add(std::string step)
        {
            std::lock_guard lock(mutex);
            steps.push_back(std::move(step));
        }
        void paintEvent(QPaintEvent* e) override
        {
            // Paints outside a transition, such as the first one after show(), are not part of the
            // sequence.
            if (Busy())
                Add("Paint");
            TTransitionView::paintEvent(e);
        }
    };
    for (bool threaded : {false, true}) {
        Recording view;
        view.resize(32, 24);
        // Showing the widget and processing its events here gets the initial paint done before the
        // transition starts.
        view.show();
        QCoreApplication::processEvents();
        // A step of 50 gives two frames, 50 and 100, which is enough to compare a frame between
        // with the last one.
        Prepare(view, threaded, 50);
        // Paints the old image now, so no paint is left pending for later.
        view.SetOnStart([](TCustomTransitionView* s, TBitmap&, TBitmap&) { s->repaint(); });
        view.SetOnBeforeNewFrame([&](TCustomTransitionView*, TBitmap&, TBitmap&) { view.Add("Before"); });
        view.SetOnCustomDraw([&](TCustomTransitionView*, TBitmap&, TBitmap&) { view.Add("Custom"); });
        view.SetOnAfterNewFrame([&](TCustomTransitionView*, TBitmap&, TBitmap&) { view.Add("After"); });
        // The number is recorded after "Paint" in the expected list, so the frame must already be
        // on the widget when progress is reported, even if the worker reports it.
        view.SetOnProgress([&](TCustomTransitionView* s) { view.Add(std::to_string(s->Progress())); });
        view.Start();
        ASSERT_TRUE(PumpUntil([&] { return !view.Busy(); }));
        std::lock_guard lock(view.mutex);
        const std::vector<std::string> want{"Paint",                                    // the old image
                                            "Before", "Custom", "After", "Paint", "50",  // a frame between
                                            "Before", "After", "Paint", "100"};          // the last frame
        EXPECT_EQ(view.steps, want) << threaded;
    }
}

TEST_F(Engine, NaturalEndFiresCompleteThenStopOnTheUiThreadWhenIdle)
{
    for (bool threaded : {false, true}) {
        TTransitionView view;
        Prepare(view, threaded, 25);
        EventLog log;
        log.Attach(view);
        RunToEnd(view);
        const auto records = log.Records();
        ASSERT_EQ(log.Names(), Sequence({25, 50, 75, 100}));
        for (const EventRecord& r : records) {
            // Progress is reported by the thread that composes the frames. Start, Complete and
            // Stop stay on the UI thread in both modes.
            if (r.name == "Progress")
                EXPECT_EQ(r.onUiThread, !threaded);
            else
                EXPECT_TRUE(r.onUiThread) << r.name;
            // Busy has already dropped when Complete fires, not just when Stop does.
            EXPECT_EQ(r.busy, r.name == "Start" || r.name == "Progress") << r.name;
        }
    }
}

TEST_F(Engine, StartIsIgnoredWithoutAPictureOrWhileBusy)
{
    TTransitionView view;
    EventLog log;
    log.Attach(view);
    // No picture has been assigned yet, so the call returns without an event and without becoming
    // busy.
    view.Start();
    EXPECT_FALSE(view.Busy());
    EXPECT_TRUE(log.Records().empty());

    Prepare(view, true, 4, kForever);
    view.Start();
    // After the first frame the worker sits in a 60000 delay, so the view is reliably busy for the
    // calls below.
    ASSERT_TRUE(PumpUntil([&] { return view.Progress() == 4; }));
    view.Picture().Assign(Solid(3, 3, kBlue));
    view.Start();
    EXPECT_EQ(log.Count("Start"), 1);
    // The frame keeps the 16 pixels of the first picture. A second start that was not ignored
    // would have taken the width of 3 from the new one.
    EXPECT_EQ(view.Screen().Width(), 16);
    view.Stop();
}

TEST_F(Engine, StopDuringAThreadedTransitionFiresOnlyStopBeforeReturning)
{
    TTransitionView view;
    Prepare(view, true, 4, kForever);
    EventLog log;
    log.Attach(view);
    view.Start();
    ASSERT_TRUE(PumpUntil([&] { return view.Progress() == 4; }));
    // Has to break into the worker's long delay and fire Stop itself before it returns. Complete
    // is left out because the end value was not reached.
    view.Stop();
    EXPECT_FALSE(view.Busy());
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"Start", "4", "Stop"}));
    // No end event is left to arrive later.
    QCoreApplication::processEvents();
    EXPECT_EQ(log.Count("Stop"), 1);
    EXPECT_EQ(view.Progress(), 4);
}

TEST_F(Engine, StopFromAHandlerDuringThePumpingEndsTheCallingThreadLoop)
{
    TTransitionView view;
    Prepare(view, false, 4, kForever);
    EventLog log;
    log.Attach(view);
    view.SetOnAfterNewFrame([&](TCustomTransitionView*, TBitmap&, TBitmap&) {
        // Queued, so that Stop runs from the events pumped during the delay and not inside the
        // frame handler. That is why progress 4 is still reported before Stop.
        QMetaObject::invokeMethod(&view, [&] { view.Stop(); }, Qt::QueuedConnection);
    });
    view.Start();  // returns only because the Stop ended the transition
    EXPECT_FALSE(view.Busy());
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"Start", "4", "Stop"}));
}

TEST_F(Engine, StopFromTheLastProgressHandlerEndsTheTransitionOnce)
{
    TTransitionView view;
    Prepare(view, false, 50);
    EventLog log;
    log.Attach(view);
    // Replaces the progress handler that Attach installed, so this one has to add the log entry
    // itself.
    view.SetOnProgress([&](TCustomTransitionView* s) {
        log.Add("Progress", s);
        // Stopping at the end value counts as a stop and not as a natural end: Complete is
        // missing, and Stop fires once although the loop was about to finish anyway.
        if (s->Progress() == 100)
            s->Stop();
    });
    view.Start();
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"Start", "50", "100", "Stop"}));
}

TEST_F(Engine, ManualModeLeavesTheProgressToTheHost)
{
    for (bool threaded : {false, true}) {
        TTransitionView view;
        Prepare(view, threaded);
        view.SetManual(true);
        EventLog log;
        log.Attach(view);
        std::vector<TColorRef> frames;
        // Keeps the top left pixel of each composed frame, which shows that SetProgress really
        // draws and does not merely store the number.
        view.SetOnAfterNewFrame([&](TCustomTransitionView*, TBitmap&, TBitmap& screen) {
            frames.push_back(screen.Pixel(0, 0));
        });

        view.SetProgress(40);  // idle: ignored
        EXPECT_EQ(view.Progress(), 0);
        // Returns at once even on the calling thread, since in manual mode there is no loop to run
        // through.
        view.Start();
        EXPECT_TRUE(view.Busy());
        EXPECT_EQ(view.Progress(), 0);
        // Gives a frame or an end event that was queued by mistake the chance to arrive before the
        // log is compared.
        QCoreApplication::processEvents();
        EXPECT_EQ(log.Names(), (std::vector<std::string>{"Start"}));

        view.SetProgress(150);  // taken as 100: the new picture, still busy
        EXPECT_EQ(view.Progress(), 100);
        EXPECT_TRUE(view.Busy());
        // Read directly after SetProgress without pumping, so the frame has to be composed within
        // that call in threaded mode as well.
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames.back(), kRed);
        // Progress may go backwards in manual mode, and having been at 100 does not end the
        // transition. The Stop below therefore comes without a Complete.
        view.SetProgress(40);
        EXPECT_EQ(view.Progress(), 40);
        EXPECT_TRUE(view.Busy());
        view.Stop();
        EXPECT_EQ(log.Names(), (std::vector<std::string>{"Start", "100", "40", "Stop"})) << threaded;
    }
}

TEST_F(Engine, SwitchingManualOffAtTheEndValueEndsAtOnce)
{
    for (bool threaded : {false, true}) {
        TTransitionView view;
        Prepare(view, threaded);
        view.SetManual(true);
        EventLog log;
        log.Attach(view);
        view.Start();
        view.SetProgress(100);
        // There is no step left to take from 100, so the end events follow without a further frame
        // or a second report of 100.
        view.SetManual(false);
        ASSERT_TRUE(PumpUntil([&] { return !view.Busy(); }));
        EXPECT_EQ(log.Names(), (std::vector<std::string>{"Start", "100", "Complete", "Stop"})) << threaded;
    }
}

TEST_F(Engine, ManualSwitchedOnMidwayKeepsTheProgressAndOffRunsOn)
{
    for (bool threaded : {false, true}) {
        TTransitionView view;
        Prepare(view, threaded, 4, kForever);
        EventLog log;
        log.Attach(view);
        view.SetOnAfterNewFrame([&](TCustomTransitionView* s, TBitmap&, TBitmap&) {
            // The handler runs on the worker in threaded mode, so the change is queued to the
            // view's own thread. On the calling thread it is picked up by the pumping during the
            // delay.
            if (s->Progress() == 4)
                QMetaObject::invokeMethod(&view, [&] { view.SetManual(true); }, Qt::QueuedConnection);
        });
        // On the calling thread this returns with the transition still busy, because switching to
        // manual ends the loop but not the transition.
        view.Start();
        // The calling-thread loop takes one more step after Manual is set.
        ASSERT_TRUE(PumpUntil([&] { return view.Manual(); }));
        const int reached = view.Progress();
        EXPECT_EQ(reached, threaded ? 4 : 8);
        EXPECT_TRUE(view.Busy());
        EXPECT_EQ(log.Count("Stop"), 0);

        view.SetOnAfterNewFrame(nullptr);
        // Without this, each of the remaining steps would wait for the long delay again.
        view.SetDelay(0);
        view.SetManual(false);
        ASSERT_TRUE(PumpUntil([&] { return !view.Busy(); }));
        EXPECT_EQ(log.Count("Complete"), 1);
        EXPECT_EQ(log.Count("Stop"), 1);
        // 100 divided by step 4 makes 25 reports. Any other count would mean that the switch to
        // manual and back had lost or repeated a step.
        EXPECT_EQ(log.Count("Progress"), 25) << threaded;
    }
}

TEST_F(Engine, MovingTheControlToAnotherParentStopsTheTransition)
{
    enum Mode { kThreaded, kCallingThread, kManual };
    for (const Mode mode : {kThreaded, kCallingThread, kManual}) {
        QWidget first;
        QWidget second;
        first.show();
        // Owned by its parent widget, which deletes it: the second one after the move, or the
        // first if an assertion ends the test early.
        auto* view = new TTransitionView(&first);
        Prepare(*view, mode == kThreaded, 4, kForever);
        view->SetManual(mode == kManual);
        EventLog log;
        log.Attach(*view);
        if (mode == kCallingThread)
            view->SetOnAfterNewFrame([&](TCustomTransitionView* s, TBitmap&, TBitmap&) {
                // Queued, so the move happens while the loop pumps events during its delay. The
                // first frame has then been reported, as in the other two modes.
                QMetaObject::invokeMethod(s, [s, &second] { s->setParent(&second); }, Qt::QueuedConnection);
            });
        view->Start();  // calling thread: returns once the move has stopped it
        if (mode == kThreaded) {
            ASSERT_TRUE(PumpUntil([&] { return log.Count("Progress") == 1; }));
        }
        // Nothing advances by itself in manual mode, so the host supplies the one step that lets
        // all modes expect the same log.
        if (mode == kManual)
            view->SetProgress(4);
        if (mode != kCallingThread)
            view->setParent(&second);
        QCoreApplication::processEvents();
        EXPECT_FALSE(view->Busy()) << mode;
        EXPECT_EQ(view->parentWidget(), &second);
        EXPECT_EQ(log.Names(), (std::vector<std::string>{"Start", "4", "Stop"})) << mode;
    }
}

TEST_F(Engine, CustomStyleWithoutAHandlerShowsTheOldImageUntilTheEnd)
{
    TTransitionView view;
    view.resize(16, 12);
    view.SetColor(QColor(0, 0, 255));
    view.SetBgMode(bmNone);
    Prepare(view, false, 10);
    std::vector<std::pair<int, TColorRef>> frames;
    // Step 10 gives ten frames. Those from 10 to 90 keep the blue background as the old image,
    // because nothing draws style 0 without a handler, and 100 brings the red picture.
    view.SetOnAfterNewFrame([&](TCustomTransitionView* s, TBitmap&, TBitmap& screen) {
        frames.emplace_back(s->Progress(), screen.Pixel(5, 5));
    });
    view.Start();
    ASSERT_EQ(frames.size(), 10u);
    for (const auto& [progress, pixel] : frames)
        EXPECT_EQ(pixel, progress == 100 ? kRed : kBlue) << progress;
}

TEST_F(Engine, CustomDrawGetsTheNewPictureAndTheFrame)
{
    TTransitionView view;
    Prepare(view, true, 50);
    std::vector<int> drawn;
    view.SetOnCustomDraw([&](TCustomTransitionView* s, TBitmap& picture, TBitmap& screen) {
        EXPECT_EQ(picture.Pixel(0, 0), kRed);
        // Marks the frame itself. The mark must still be there when the after-frame handler looks
        // at progress 50, and must be gone once the last frame shows the plain picture.
        screen.SetPixel(0, 0, kGreen);
        drawn.push_back(s->Progress());
    });
    TColorRef midFrame = 0;
    view.SetOnAfterNewFrame([&](TCustomTransitionView* s, TBitmap&, TBitmap& screen) {
        if (s->Progress() == 50)
            midFrame = screen.Pixel(0, 0);
    });
    RunToEnd(view);
    // Handlers ran on the worker without a lock; the results are read after RunToEnd has seen the
    // transition end.
    EXPECT_EQ(drawn, std::vector<int>{50});  // never at the end values
    EXPECT_EQ(midFrame, kGreen);
    EXPECT_EQ(view.Screen().Pixel(0, 0), kRed);
}

TEST_F(Engine, OverDrawStartsFromTheFrameShownWhenTheSizeAgrees)
{
    TTransitionView view;
    view.SetColor(QColor(0, 0, 255));
    view.SetBgMode(bmNone);
    Prepare(view, false, 100);
    view.Start();  // shows red 16 x 12
    TColorRef old = 0;
    // At this point the screen bitmap holds the old image, before a frame has been composed. The
    // test for green skips the starts that merely put the red picture back.
    view.SetOnStart([&](TCustomTransitionView*, TBitmap& picture, TBitmap& screen) {
        if (picture.Pixel(3, 3) == kGreen)
            old = screen.Pixel(3, 3);
    });
    struct Case { bool overDraw; int w, h; TColorRef old; } cases[] = {
        {true, 16, 12, kRed},    // same size: the frame shown
        {true, 17, 12, kBlue},   // other size: the background
        {false, 16, 12, kBlue},  // never the frame shown
    };
    for (const Case& c : cases) {
        view.SetOverDraw(c.overDraw);
        // Shows red at 16 x 12 again before each case. Otherwise the green picture of the previous
        // case would be the frame that OverDraw starts from.
        view.Picture().Assign(Solid(16, 12, kRed));
        view.Start();
        view.Picture().Assign(Solid(c.w, c.h, kGreen));
        view.Start();
        EXPECT_EQ(old, c.old) << c.overDraw << " " << c.w;
    }
}

TEST_F(Engine, ExactTimingWithoutDelayKeepsTheStep)
{
    TTransitionView view;
    Prepare(view, false, 4, 0);
    // With a delay of 0 there is no ratio of frame time to delay by which a step could grow. The
    // full sequence from 4 to 100 must therefore come out although each frame is late.
    view.SetExactTiming(true);
    EventLog log;
    log.Attach(view);
    // Every frame is late: it takes longer than the delay of 0.
    view.SetOnAfterNewFrame([](TCustomTransitionView*, TBitmap&, TBitmap&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    });
    view.Start();
    std::vector<std::string> want{"Start"};
    for (int p : Range(4, 100, 4))
        want.push_back(std::to_string(p));
    want.push_back("Complete");
    want.push_back("Stop");
    EXPECT_EQ(log.Names(), want);
}

TEST_F(Engine, ExactTimingTakesLargerStepsAfterLateFrames)
{
    TTransitionView view;
    // Delay 1 with frames of at least 10 milliseconds makes each frame at least ten delays late.
    Prepare(view, true, 4, 1);
    view.SetExactTiming(true);
    std::vector<int> seen;
    std::mutex m;
    view.SetOnProgress([&](TCustomTransitionView* s) {
        std::lock_guard lock(m);
        seen.push_back(s->Progress());
    });
    // Each frame takes at least 10 times the delay, so each step is at
    // least 10 times Step.
    view.SetOnAfterNewFrame([](TCustomTransitionView*, TBitmap&, TBitmap&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    RunToEnd(view);
    std::lock_guard lock(m);
    // An assertion, because the second entry is read below.
    ASSERT_GE(seen.size(), 2u);
    // The first step is still the plain one, since no frame has been late before it.
    EXPECT_EQ(seen[0], 4);
    EXPECT_GE(seen[1], 44);
    EXPECT_EQ(seen.back(), 100);
    // With steps of at least 40 the slowest possible course is 4, 44, 84 and 100, which makes four
    // reports.
    EXPECT_LE(seen.size(), 4u);
}

TEST_F(Engine, APauseWhoseDeadlineLiesPastTheTickCountersWrapLastsTheDelay)
{
    constexpr std::uint16_t kDelay = 150;
    for (bool threaded : {false, true}) {
        // The counter starts 20 ticks before its wrap and the delay is 150, so the deadline lies
        // beyond the wrap as a small number. A plain comparison of the counter with it would take
        // the pause as already over.
        testing_support::TestTicks ticks(testing_support::TicksBeforeWrap(20), testing_support::TestTicks::Running);
        TTransitionView view;
        Prepare(view, threaded, 50, kDelay);  // frames 50 and 100, one pause between
        std::mutex m;
        std::vector<qint64> at;
        // Measures with a clock of its own, independent of the tick counter that the test has
        // moved.
        QElapsedTimer clock;
        clock.start();
        view.SetOnProgress([&](TCustomTransitionView*) {
            std::lock_guard lock(m);
            at.push_back(clock.elapsed());
        });
        RunToEnd(view);
        std::lock_guard lock(m);
        ASSERT_EQ(at.size(), 2u) << threaded;
        // Not cut short by the wrap; the rest of the pause is the frame's
        // own time.
        EXPECT_GE(at[1] - at[0], kDelay / 2) << threaded;
    }
}

TEST_F(Engine, AFailingFrameIsLoggedAlikeOnBothThreads)
{
    for (bool threaded : {false, true}) {
        // Created anew in each pass, which clears the lines of the pass before.
        WarningLog warnings("vistagrab.transition");
        TTransitionView view;
        Prepare(view, threaded);
        view.SetOnBeforeNewFrame([](TCustomTransitionView* s, TBitmap&, TBitmap&) {
            // Progress 8 is the second frame at step 4, so the failure comes from a transition
            // that is already running.
            if (s->Progress() == 8)
                throw std::runtime_error("no memory for the frame");
        });
        // The message is the same, but the exception takes a different way: the worker has no
        // caller to pass it to and the transition just ends, while on the calling thread it leaves
        // Start.
        if (threaded)
            RunToEnd(view);
        else
            EXPECT_THROW(view.Start(), std::runtime_error);
        EXPECT_EQ(warnings.Lines(),
                  std::vector<std::string>{"The frame for progress 8 of style 0 failed: no memory for the frame"})
            << threaded;
    }
}

TEST_F(Engine, FailureInStartReachesTheCallerAndFiresNoEnd)
{
    // One failure comes before the first frame and the other in the second frame, so both the
    // opening of a transition and its loop have to clean up.
    struct Case { const char* where; } cases[] = {{"start"}, {"frame"}};
    for (const Case& c : cases) {
        TTransitionView view;
        Prepare(view, false);
        EventLog log;
        log.Attach(view);
        if (std::string(c.where) == "start")
            view.SetOnStart([](TCustomTransitionView*, TBitmap&, TBitmap&) { throw std::runtime_error("start"); });
        else
            view.SetOnBeforeNewFrame([](TCustomTransitionView* s, TBitmap&, TBitmap&) {
                if (s->Progress() == 8)
                    throw std::runtime_error("frame");
            });
        EXPECT_THROW(view.Start(), std::runtime_error) << c.where;
        EXPECT_FALSE(view.Busy());
        // Unlike a failure on the worker, which still fires both end events, a failure that
        // reaches the caller fires neither.
        EXPECT_EQ(log.Count("Complete") + log.Count("Stop"), 0);
        // Every lock was released: the next transition runs to its end.
        view.SetOnStart(nullptr);
        view.SetOnBeforeNewFrame(nullptr);
        // Attaches again because the handlers were replaced above. The log keeps its old entries,
        // so a Complete count of 1 also confirms that the failed start added none.
        log.Attach(view);
        view.Start();
        EXPECT_EQ(log.Count("Complete"), 1) << c.where;
    }
}

TEST_F(Engine, FailureOnTheWorkerEndsAsANaturalEnd)
{
    TTransitionView view;
    Prepare(view, true);
    EventLog log;
    log.Attach(view);
    // Start has returned long before this throws on the worker, so the exception cannot reach its
    // caller. The transition closes with Complete and Stop instead.
    view.SetOnProgress([&](TCustomTransitionView* s) {
        log.Add("Progress", s);
        if (s->Progress() == 8)
            throw std::runtime_error("handler");
    });
    RunToEnd(view);
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"Start", "4", "8", "Complete", "Stop"}));
    // Progress stays where the failure happened and does not jump to 100, so Complete alone does
    // not prove that the new picture was shown.
    EXPECT_EQ(view.Progress(), 8);
}

TEST_F(Engine, DestroyingTheControlMidwayFiresNoEndEvent)
{
    for (bool threaded : {false, true}) {
        // Declared before the view and outside its lifetime, so that events fired during or after
        // the destruction could still be recorded.
        EventLog log;
        auto* view = new TTransitionView;
        Prepare(*view, threaded, 4, kForever);
        log.Attach(*view);
        if (!threaded)
            view->SetOnAfterNewFrame([&](TCustomTransitionView* s, TBitmap&, TBitmap&) {
                // Deletes the control from the events pumped inside its own Start call. The loop
                // must notice this and return without using the object again.
                QMetaObject::invokeMethod(s, [s] { delete s; }, Qt::QueuedConnection);
            });
        view->Start();  // calling thread: returns once the control is gone
        if (threaded) {
            ASSERT_TRUE(PumpUntil([&] { return log.Count("Progress") == 1; }));
            // The worker is in its long delay here, so the destructor has to cut the wait short
            // rather than sit it out.
            delete view;
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(log.Names(), (std::vector<std::string>{"Start", "4"})) << threaded;
    }
}

TEST_F(Engine, ClearWaitsUntilNoTransitionRuns)
{
    TTransitionView view;
    Prepare(view, true, 4, kForever);
    view.Start();
    // Leaves the frame alone while the transition is busy, and the same call empties it once Stop
    // has ended the transition.
    view.Clear();
    EXPECT_FALSE(view.Screen().Empty());
    view.Stop();
    view.Clear();
    EXPECT_TRUE(view.Screen().Empty());
}

TEST_F(Engine, AfterTheEndTheWidgetShowsTheNewPictureOverTheBackground)
{
    for (bool threaded : {false, true}) {
        TTransitionView view;
        view.resize(120, 90);
        view.SetColor(QColor(0, 0, 255));
        view.SetBgMode(bmNone);
        view.SetCenter(true);
        view.show();
        Prepare(view, threaded, 10, 1);
        // Set after Prepare, which would put style 0 and the small picture back.
        view.SetStyle(51);  // a named style: drawn by its family or as the old image
        view.Picture().Assign(Solid(40, 30, kRed));
        // Atomic, because in threaded mode the progress handler counts on the worker.
        std::atomic<int> frames{0};
        view.SetOnProgress([&](TCustomTransitionView*) { ++frames; });
        RunToEnd(view);
        EXPECT_EQ(frames, 10);
        // Centred: (120 - 40) / 2 is 40 and (90 - 30) / 2 is 30. The right and bottom edges, 80
        // and 60, are exclusive, as the comparison below treats them.
        ASSERT_EQ(view.DisplayRect(), (TRect{40, 30, 80, 60}));
        const QImage shot = view.grab().toImage();
        for (int y = 0; y < 90; ++y) {
            for (int x = 0; x < 120; ++x) {
                const bool inside = x >= 40 && x < 80 && y >= 30 && y < 60;
                // Alpha is forced to opaque so that just the colour decides. An assertion stops at
                // the first wrong pixel, where 10800 failures could otherwise be printed.
                ASSERT_EQ(shot.pixel(x, y) | 0xFF000000u, inside ? kRed : kBlue) << x << "," << y << " " << threaded;
            }
        }
    }
}

}  // namespace
