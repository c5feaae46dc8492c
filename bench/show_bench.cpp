// Whole transitions as the user sees them: the main window's own picture
// show control, in the real window at its design size, playing one
// transition per style between two big photo-like pictures.
//
//   show_bench [--control review|search] [--styles LIST] [--size WxH]
//              [--threads T] [--trace] [-platform NAME]
//
// The window is the program's own (TFormMain), so the control carries the
// form's settings and size and the page's own progress handler; the bench
// only adds handlers around it. Runs on the offscreen platform unless
// QT_QPA_PLATFORM or -platform says otherwise (under Xvfb: -platform xcb).
//
// Per style: the frames painted (a frame counts when the control painted
// after composing it) against the nominal 100 / Step, the wall time from
// Start to OnStop against the nominal 100 / Step x Delay, the worst frame
// (composition, cross-thread call, painting and the progress handler), the
// process CPU time of the transition, and the median composition and
// painting of a frame with the worst ratio of the two. A frame's
// composition is what lies between OnBeforeNewFrame and OnAfterNewFrame
// plus the copy of the old image that precedes OnBeforeNewFrame, timed apart
// on the same bitmaps; painting is the control's own paint handler serving a
// request within the display rectangle (the repaint after each frame); a
// paint of the whole window (the old image shown at Start) is traced apart.
// --trace adds each frame's timeline under its style.

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPaintEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "bench/bench_args.h"
#include "bench/bench_stats.h"
#include "bench/photo_pair.h"
#include "main_window/form_main.h"
#include "picture_show/transition_view.h"
#include "picture_show/transitions/style_table.h"
#include "platform/blit.h"
#include "platform/row_slices.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// What one frame of a transition took. `before`, `after` and `end` are
// written on the thread that composes, the paint fields on the user-interface
// thread; both are read once the transition has ended.
struct TFrameTimes {
    Clock::time_point before, after, end;
    double paintMs = 0;  // the paints within the display rectangle
    int framePaints = 0;
    int paints = 0;      // every paint after the frame, the whole window's too
};

struct TStyleResult {
    int style = 0;
    int composed = 0;
    int painted = 0;
    double wallMs = 0;
    double cpuMs = 0;
    double worstFrameMs = 0;
    double composeMs = 0;  // median over the frames
    double paintMs = 0;    // median over the painted frames
    double paintRatio = 0; // worst over the painted frames
    // Where the time went, for --trace: from Start to the first frame, and
    // from the last frame's end to OnStop.
    double leadMs = 0, tailMs = 0;
    int wholePaints = 0;
    double wholePaintMs = 0;
    std::vector<std::string> trace;
};

// Times the control's paint handler by running it from the event filter,
// and books each paint on the frame composed last.
class TPaintTimer : public QObject {
public:
    TPaintTimer(TTransitionView* view, std::vector<TFrameTimes>& frames, std::atomic<int>& current)
        : view_(view), frames_(frames), current_(current)
    {
        view_->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != view_ || e->type() != QEvent::Paint)
            return false;
        const int frame = current_.load(std::memory_order_acquire);
        const TRect d = view_->DisplayRect();
        const QRect asked = static_cast<QPaintEvent*>(e)->rect();
        const bool framePaint = QRect(d.Left, d.Top, d.Right - d.Left, d.Bottom - d.Top).contains(asked);
        const auto t0 = Clock::now();
        static_cast<QObject*>(view_)->event(e);
        const double ms = Ms(t0, Clock::now());
        if (!framePaint) {
            // The whole window: the old image shown at Start, or a frame
            // whose repaint met other dirty parts. It shows the frame, but
            // is not the frame's own painting.
            ++wholePaints;
            wholePaintMs += ms;
        }
        if (frame >= 0 && frame < static_cast<int>(frames_.size())) {
            TFrameTimes& f = frames_[static_cast<std::size_t>(frame)];
            ++f.paints;
            if (framePaint) {
                ++f.framePaints;
                f.paintMs += ms;
            }
        }
        return true;
    }

    int wholePaints = 0;
    double wholePaintMs = 0;

private:
    TTransitionView* view_;
    std::vector<TFrameTimes>& frames_;
    std::atomic<int>& current_;
};

// Plays transitions on one control and measures them.
class TShowProbe {
public:
    explicit TShowProbe(TTransitionView& view) : view_(view), paintTimer_(&view, frames_, current_)
    {
        frames_.resize(101);
        view_.SetOnBeforeNewFrame([this](TCustomTransitionView*, TBitmap&, TBitmap&) {
            Frame(composed_.load(std::memory_order_relaxed)).before = Clock::now();
        });
        view_.SetOnAfterNewFrame([this](TCustomTransitionView*, TBitmap&, TBitmap&) {
            const int frame = composed_.load(std::memory_order_relaxed);
            Frame(frame).after = Clock::now();
            current_.store(frame, std::memory_order_release);
            composed_.store(frame + 1, std::memory_order_relaxed);
        });
        // The page's own handler (the progress slider) stays part of the frame.
        const TNotifyEvent pageProgress = view_.OnProgress();
        view_.SetOnProgress([this, pageProgress](TCustomTransitionView* sender) {
            if (pageProgress)
                pageProgress(sender);
            Frame(current_.load(std::memory_order_acquire)).end = Clock::now();
        });
        view_.SetOnStop([this](TCustomTransitionView*) {
            stopped_ = Clock::now();
            stoppedCpu_ = ProcessCpuMs();
            done_ = true;
            if (loop_)
                loop_->quit();
        });
    }

    // One transition from the frame shown to `picture` in `style`.
    TStyleResult Play(const TBitmap& picture, int style, double oldCopyMs)
    {
        view_.Picture().Assign(TBitmap(picture));
        view_.SetStyle(style);
        frames_.assign(101, TFrameTimes{});
        composed_ = 0;
        current_ = -1;
        paintTimer_.wholePaints = 0;
        paintTimer_.wholePaintMs = 0;
        done_ = false;
        const double cpu0 = ProcessCpuMs();
        const auto t0 = Clock::now();
        view_.Start();
        if (!done_) {
            QEventLoop loop;
            loop_ = &loop;
            loop.exec();
            loop_ = nullptr;
        }
        TStyleResult r;
        r.style = style;
        r.wallMs = Ms(t0, stopped_);
        r.cpuMs = stoppedCpu_ - cpu0;
        r.composed = composed_;
        std::vector<double> compose, paint;
        for (int i = 0; i < r.composed; ++i) {
            const TFrameTimes& f = frames_[static_cast<std::size_t>(i)];
            const double c = Ms(f.before, f.after) + oldCopyMs;
            compose.push_back(c);
            char line[160];
            std::snprintf(line, sizeof line, "    frame %2d at %7.1f ms: compose %6.2f, then to the end of OnProgress %6.2f, paint %5.2f (%d)",
                          i + 1, Ms(t0, f.before), c, Ms(f.after, f.end), f.paintMs, f.paints);
            r.trace.push_back(line);
            r.worstFrameMs = std::max(r.worstFrameMs, Ms(f.before, f.end) + oldCopyMs);
            if (f.paints > 0)
                ++r.painted;
            if (f.framePaints > 0) {
                paint.push_back(f.paintMs);
                r.paintRatio = std::max(r.paintRatio, f.paintMs / c);
            }
        }
        if (r.composed > 0) {
            r.leadMs = Ms(t0, frames_[0].before);
            r.tailMs = Ms(frames_[static_cast<std::size_t>(r.composed - 1)].end, stopped_);
        }
        r.wholePaints = paintTimer_.wholePaints;
        r.wholePaintMs = paintTimer_.wholePaintMs;
        r.composeMs = Median(compose);
        r.paintMs = Median(paint);
        return r;
    }

private:
    TFrameTimes& Frame(int i) { return frames_[static_cast<std::size_t>(std::clamp(i, 0, 100))]; }

    TTransitionView& view_;
    std::vector<TFrameTimes> frames_;
    std::atomic<int> composed_{0};
    std::atomic<int> current_{-1};
    TPaintTimer paintTimer_;
    QEventLoop* loop_ = nullptr;
    bool done_ = false;
    Clock::time_point stopped_;
    double stoppedCpu_ = 0;
};

// The copy of the old image into the frame that opens every frame, on
// bitmaps of the pictures' size: the fastest of a few.
double OldImageCopyMs(const TBitmap& from)
{
    TBitmap to(from.Width(), from.Height());
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto t0 = Clock::now();
        BitBlt(to, 0, 0, from.Width(), from.Height(), from, 0, 0);
        best = std::min(best, Ms(t0, Clock::now()));
    }
    return best;
}

void Usage()
{
    std::fprintf(stderr, "usage: show_bench [--control review|search] [--styles LIST] [--size WxH] [--threads T] "
                         "[--trace] [-platform NAME]\n");
}

bool HasPlatformArgument(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0)
            return true;
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!HasPlatformArgument(argc, argv))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The window asks for its notice at creation: refuse it at once.
    setenv("VISTAGRAB_NOTICE_HOST", "127.0.0.1:1", 0);
    QApplication app(argc, argv);  // takes the Qt options out of argv

    std::string control = "review";
    int w = 6000, h = 4000, threads = 0;
    bool trace = false;
    std::vector<int> styles;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--control" && i + 1 < argc) {
            control = argv[++i];
            if (control != "review" && control != "search") {
                Usage();
                return 2;
            }
        } else if (arg == "--size" && i + 1 < argc) {
            if (!ParseSizeOption(argv[++i], w, h))
                return 2;
        } else if (arg == "--styles" && i + 1 < argc) {
            if (!ParseStylesOption(argv[++i], styles))
                return 2;
        } else if (arg == "--trace") {
            trace = true;
        } else if (arg == "--threads" && i + 1 < argc) {
            if (!ParseNumberOption("--threads", argv[++i], 1, kMaxRasterThreads, threads))
                return 2;
        } else {
            Usage();
            return 2;
        }
    }
    if (styles.empty())
        for (int s = 1; s <= kStyleCount; ++s)
            styles.push_back(s);
    SetRasterThreads(threads);

    QTemporaryDir programDir;
    TFormMain window(programDir.path() + QStringLiteral("/vistagrab"));
    const bool review = control == "review";
    if (review)
        window.PageControl1->setCurrentWidget(window.TabSheet2);
    window.show();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    TTransitionView& view = review ? *window.TransitionView2 : *window.TransitionView1;

    const TBitmap pictures[2] = {MakePhotoLike(w, h, 0), MakePhotoLike(w, h, 1)};
    const double oldCopyMs = OldImageCopyMs(pictures[0]);
    TShowProbe probe(view);
    probe.Play(pictures[1], 51, oldCopyMs);  // the first picture comes in from the background

    const TRect d = view.DisplayRect();
    const int nominalFrames = (100 + view.Step() - 1) / view.Step();
    const double nominalMs = 100.0 / view.Step() * view.Delay();
    std::printf("platform %s, window %dx%d, control %s %dx%d, display (%d, %d, %d, %d), picture %dx%d, %d raster "
                "thread(s)\n",
                qPrintable(QGuiApplication::platformName()), window.width(), window.height(), control.c_str(),
                view.width(), view.height(), d.Left, d.Top, d.Right, d.Bottom, w, h, RasterThreads());
    std::printf("Center %d Stretch %d Proportional %d ExactTiming %d FrameWidth %d Threaded %d Delay %d Step %d "
                "BgMode %d background %s, colour %s; nominal %d frames, %.0f ms; old image copy %.2f ms\n",
                view.Center(), view.Stretch(), view.Proportional(), view.ExactTiming(), view.FrameWidth(),
                view.Threaded(), view.Delay(), view.Step(), static_cast<int>(view.BgMode()),
                view.BgPicture().HasGraphic() ? "picture" : "none", qPrintable(view.Color().name()), nominalFrames,
                nominalMs, oldCopyMs);
    std::printf("style  frames composed   wall ms  ratio  worst frame ms   cpu ms  compose ms  paint ms  "
                "paint/compose\n");
    std::fflush(stdout);

    std::vector<TStyleResult> results;
    for (std::size_t i = 0; i < styles.size(); ++i) {
        const TStyleResult r = probe.Play(pictures[i % 2], styles[i], oldCopyMs);
        std::printf("%5d  %3d/%-2d  %8d  %8.1f  %5.3f  %14.1f  %7.1f  %10.2f  %8.2f  %13.3f\n", r.style, r.painted,
                    nominalFrames, r.composed, r.wallMs, r.wallMs / nominalMs, r.worstFrameMs, r.cpuMs, r.composeMs,
                    r.paintMs, r.paintRatio);
        if (trace) {
            std::printf("    Start to the first frame %.1f ms, the last frame to OnStop %.1f ms, %d whole-window paint(s) "
                        "%.2f ms\n",
                        r.leadMs, r.tailMs, r.wholePaints, r.wholePaintMs);
            for (const std::string& line : r.trace)
                std::printf("%s\n", line.c_str());
        }
        std::fflush(stdout);
        results.push_back(r);
    }

    const auto fewest = std::min_element(results.begin(), results.end(),
                                         [](const TStyleResult& a, const TStyleResult& b) { return a.painted < b.painted; });
    const auto longest = std::max_element(results.begin(), results.end(),
                                          [](const TStyleResult& a, const TStyleResult& b) { return a.wallMs < b.wallMs; });
    const auto dearestPaint = std::max_element(
        results.begin(), results.end(), [](const TStyleResult& a, const TStyleResult& b) { return a.paintRatio < b.paintRatio; });
    std::vector<double> cpu, compose, paint;
    for (const TStyleResult& r : results) {
        cpu.push_back(r.cpuMs);
        compose.push_back(r.composeMs);
        paint.push_back(r.paintMs);
    }
    std::printf("worst paint/compose %.3f (style %d), median compose ms %.2f, median paint ms %.2f\n",
                dearestPaint->paintRatio, dearestPaint->style, Median(compose), Median(paint));
    std::printf("worst frames %d/%d (style %d), worst duration ratio %.3f (style %d), median CPU ms %.1f\n",
                fewest->painted, nominalFrames, fewest->style, longest->wallMs / nominalMs, longest->style,
                Median(cpu));
    return 0;
}
