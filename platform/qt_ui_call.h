#pragma once
// Synchronous calls from worker threads into the user-interface thread.
//
// A worker that must touch widgets (repaint a control, set a slider) posts
// the call and blocks until the user-interface thread has run it. The
// user-interface thread runs such calls from its event loop and also from
// inside every wait it makes for a worker (TUiWaitFlag::WaitServingUiCalls),
// so a worker blocked on a call never deadlocks a user-interface thread that
// waits for that worker.
//
// One rule remains: a call must not itself wait for the worker that made it
// (that worker is blocked until the call returns).
//
// All hand-over between the threads goes through one std::mutex of this
// module; the Qt event posted per call only wakes the event loop and carries
// no data, so the synchronisation is visible to ThreadSanitizer.

#include <functional>

// True on the thread that runs the application object's event loop.
bool IsUiThread();

// Runs `call` on the user-interface thread and returns when it has run. On
// the user-interface thread itself (or without an application object) the
// call runs at once. An exception thrown by the call is thrown here again.
void RunOnUiThreadAndWait(std::function<void()> call);

// User-interface thread only: runs every call that workers have posted so
// far, in posting order. Returns how many ran.
int ServePendingUiCalls();

// A one-shot signal from a worker to the user-interface thread.
class TUiWaitFlag {
public:
    // Any thread. Wakes a user-interface thread waiting on this flag.
    void Raise();
    bool IsRaised() const;
    // User-interface thread: blocks until the flag is raised, running the
    // posted calls meanwhile.
    void WaitServingUiCalls() const;

private:
    bool raised_ = false;  // guarded by the module's mutex
};
