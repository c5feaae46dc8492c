#pragma once
// Serving the window's events on the user-interface thread: once, as a long
// command does between its steps, or for a while, as a wait that keeps the
// window alive.

#include <functional>
#include <optional>

#include "platform/timing.h"

// Processes the pending events once, the user's input among them.
void ProcessPendingEvents();

// Which events a wait serves.
enum class TServedEvents {
    // Everything, the user's input too: the window stays fully usable.
    All,
    // Timers, posted events, repaints and calls from worker threads; the
    // user's input is held back and delivered once the wait has ended, so
    // no command can start meanwhile.
    AllButUserInput,
};

struct TEventWait {
    TServedEvents served = TServedEvents::All;
    // No deadline: only `done` ends the wait.
    std::optional<TTickDeadline> deadline = std::nullopt;
    // Ends the wait early once it answers true; looked at after every
    // batch of events. None: only the deadline ends the wait.
    std::function<bool()> done = nullptr;
    // For a `done` that may change without an event reaching this thread:
    // the longest it goes unread, in milliseconds. 0: only events wake it.
    int recheckMs = 0;
};

// Processes the pending events once, then goes on serving them as they come
// until the deadline passes or `done` holds. The first pass comes before
// either is looked at, so even a wait that is over at once serves what is
// pending. Without deadline and condition it is that one pass.
void WaitServingEvents(const TEventWait& wait);
