/*
 * Drives one transfer round by round until it ends or breaks a limit. Each round chooses a wait,
 * advances the transfer, charges the time spent in Advance to both idle and span, tests the limits
 * and last serves events.
 */
#include "platform/http_client_wait.h"

#include <algorithm>

namespace {

using std::chrono::duration_cast;
using std::chrono::milliseconds;

}  // namespace

TWaitEnd WaitForTransfer(TWaitedTransfer& transfer, const TWaitRules& rules)
{
    const milliseconds timeout = rules.readTimeout;
    std::uint64_t seen = transfer.Received();
    // Network time since the last byte, and the current span of the read
    // time-out for the floor with the bytes seen when it began.
    TWaitClock::duration idle{};
    TWaitClock::duration span{};
    std::uint64_t spanStart = seen;
    TWaitClock::time_point lastServed = transfer.Now();
    for (;;) {
        milliseconds left = duration_cast<milliseconds>(timeout - std::max(idle, span));
        if (rules.serveEvents)
            left = std::min(left, duration_cast<milliseconds>(rules.longestWait - (transfer.Now() - lastServed)));
        // An overdue serving makes left negative: longestWait 250 ms, last served 260 ms ago,
        // gives -10, raised to 1. longestWait must be at least 1 ms for the clamp to be valid.
        const milliseconds wait{std::clamp<milliseconds::rep>(left.count(), 1, rules.longestWait.count())};

        const TWaitClock::time_point before = transfer.Now();
        const bool running = transfer.Advance(wait);
        const TWaitClock::duration waited = transfer.Now() - before;
        span += waited;
        if (transfer.Received() != seen) {
            seen = transfer.Received();
            idle = {};
        } else {
            idle += waited;
        }
        // Tested first, so a transfer that finishes just as a limit passes still counts as ended.
        if (!running)
            return TWaitEnd::Ended;
        if (idle >= timeout)
            return TWaitEnd::TimedOut;
        if (span >= timeout) {
            // With a floor of 1024, going from 5000 to 5900 bytes in one span is too slow.
            if (seen - spanStart < rules.lowSpeedBytes)
                return TWaitEnd::TooSlow;
            span = {};
            spanStart = seen;
        }
        if (rules.serveEvents && transfer.Now() - lastServed >= rules.servingGap) {
            transfer.ServeEvents();
            lastServed = transfer.Now();
        }
    }
}
