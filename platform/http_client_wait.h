#pragma once
// How a transfer waits for its data, and when it gives up: after the read
// time-out without a byte, or when fewer than the floor's bytes came in a
// span of the read time-out (each byte restarts the read time-out, so
// without the floor a server that drips its answer in would hold the
// caller for ever). Only time spent waiting on the network counts: while
// events are served the socket is not read, and a command started
// meanwhile may run for long before this transfer gets its turn again.
//
// The transfer and the clock are handed in, so that the rules can be tried
// without a socket and without spending the time.

#include <chrono>
#include <cstdint>

using TWaitClock = std::chrono::steady_clock;

struct TWaitRules {
    std::chrono::milliseconds readTimeout;
    std::uint64_t lowSpeedBytes;
    // Longest single wait on the network, and when events are served, the
    // longest time between two servings.
    std::chrono::milliseconds longestWait;
    bool serveEvents;
    // While data flows, events are served no more often than this.
    std::chrono::milliseconds servingGap;
};

// What the wait drives.
class TWaitedTransfer {
public:
    virtual ~TWaitedTransfer() = default;
    // Waits up to `wait` for the network, then moves what has come; false
    // once the transfer has ended.
    virtual bool Advance(std::chrono::milliseconds wait) = 0;
    // Bytes received so far, headers and body: any of it is data.
    virtual std::uint64_t Received() const = 0;
    virtual void ServeEvents() = 0;
    virtual TWaitClock::time_point Now() const = 0;
};

enum class TWaitEnd { Ended, TimedOut, TooSlow };

// Advances the transfer until it ends or a rule gives it up.
TWaitEnd WaitForTransfer(TWaitedTransfer& transfer, const TWaitRules& rules);
