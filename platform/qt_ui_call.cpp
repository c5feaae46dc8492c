#include "platform/qt_ui_call.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>

namespace {

struct TPendingCall {
    std::function<void()>* call;
    bool done = false;
    std::exception_ptr error;
};

// One lock for the queue, the completion of each call and every wait flag:
// a user-interface thread waiting on a flag must also wake for a new call.
std::mutex gMutex;
std::condition_variable gCallDone;  // workers wait here for their call
std::condition_variable gUiWake;    // the user-interface thread waits here
std::deque<TPendingCall*> gPending;

const QEvent::Type kServeEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// Lives on the user-interface thread; a posted kServeEvent makes the event
// loop run the queue.
class TUiCallDispatcher : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() != kServeEvent)
            return QObject::event(e);
        ServePendingUiCalls();
        return true;
    }
};

QObject* Dispatcher()
{
    static TUiCallDispatcher* dispatcher = [] {
        auto* d = new TUiCallDispatcher;  // lives as long as the process
        d->moveToThread(QCoreApplication::instance()->thread());
        return d;
    }();
    return dispatcher;
}

}  // namespace

bool IsUiThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void RunOnUiThreadAndWait(std::function<void()> call)
{
    if (!QCoreApplication::instance() || IsUiThread()) {
        call();
        return;
    }
    TPendingCall pending{&call, false, {}};
    {
        std::lock_guard lock(gMutex);
        gPending.push_back(&pending);
    }
    gUiWake.notify_all();
    // A plain QEvent made and freed inside Qt: it only wakes the loop.
    QCoreApplication::postEvent(Dispatcher(), new QEvent(kServeEvent));
    std::unique_lock lock(gMutex);
    gCallDone.wait(lock, [&] { return pending.done; });
    if (pending.error)
        std::rethrow_exception(pending.error);
}

int ServePendingUiCalls()
{
    int served = 0;
    for (;;) {
        TPendingCall* pending;
        {
            std::lock_guard lock(gMutex);
            if (gPending.empty())
                break;
            pending = gPending.front();
            gPending.pop_front();
        }
        std::exception_ptr error;
        try {
            (*pending->call)();
        } catch (...) {
            error = std::current_exception();
        }
        {
            std::lock_guard lock(gMutex);
            pending->error = error;
            pending->done = true;
        }
        gCallDone.notify_all();
        ++served;
    }
    return served;
}

void TUiWaitFlag::Raise()
{
    {
        std::lock_guard lock(gMutex);
        raised_ = true;
    }
    gUiWake.notify_all();
}

bool TUiWaitFlag::IsRaised() const
{
    std::lock_guard lock(gMutex);
    return raised_;
}

void TUiWaitFlag::WaitServingUiCalls() const
{
    std::unique_lock lock(gMutex);
    for (;;) {
        if (!gPending.empty()) {
            lock.unlock();
            ServePendingUiCalls();
            lock.lock();
            continue;
        }
        if (raised_)
            return;
        gUiWake.wait(lock);
    }
}
