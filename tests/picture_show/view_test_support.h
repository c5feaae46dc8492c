#pragma once
// Shared helpers of the control's tests: the application object, solid
// pictures, an event recorder, and a bounded wait that keeps the event loop
// running.

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "picture_show/transition_view.h"
#include "platform/bitmap.h"

namespace view_test {

inline QApplication& App()
{
    static int argc = 1;
    static char name[] = "picture_show_tests";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: at exit Qt's own globals may already be gone.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

inline TBitmap Solid(int w, int h, TColorRef color)
{
    TBitmap b;
    b.SetSize(w, h, color);
    return b;
}

inline constexpr TColorRef kRed = 0xFFFF0000u;
inline constexpr TColorRef kGreen = 0xFF00FF00u;
inline constexpr TColorRef kBlue = 0xFF0000FFu;
inline constexpr TColorRef kWhite = 0xFFFFFFFFu;

// Pumps events until `done` holds. The bound only keeps a broken build
// from hanging the suite; no test depends on how long anything takes.
inline bool PumpUntil(const std::function<bool()>& done, int boundMs = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > boundMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::yield();
    }
    return true;
}

// Records every event of a control with the progress it saw and whether it
// ran on the user-interface thread.
struct EventRecord {
    std::string name;
    int progress;
    bool onUiThread;
    bool busy;
};

class EventLog {
public:
    void Attach(TCustomTransitionView& view)
    {
        view.SetOnStart([this](TCustomTransitionView* s, TBitmap&, TBitmap&) { Add("Start", s); });
        view.SetOnProgress([this](TCustomTransitionView* s) { Add("Progress", s); });
        view.SetOnComplete([this](TCustomTransitionView* s) { Add("Complete", s); });
        view.SetOnStop([this](TCustomTransitionView* s) { Add("Stop", s); });
    }
    void Add(const char* name, TCustomTransitionView* s)
    {
        const bool ui = QThread::currentThread() == QCoreApplication::instance()->thread();
        std::lock_guard lock(mutex_);
        records_.push_back({name, s->Progress(), ui, s->Busy()});
    }
    std::vector<EventRecord> Records() const
    {
        std::lock_guard lock(mutex_);
        return records_;
    }
    // Event names with progress values folded in: "Start", "4", "8", ...
    std::vector<std::string> Names() const
    {
        std::vector<std::string> out;
        for (const EventRecord& r : Records())
            out.push_back(r.name == "Progress" ? std::to_string(r.progress) : r.name);
        return out;
    }
    int Count(const std::string& name) const
    {
        int n = 0;
        for (const EventRecord& r : Records())
            n += r.name == name;
        return n;
    }

private:
    mutable std::mutex mutex_;
    std::vector<EventRecord> records_;
};

}  // namespace view_test
