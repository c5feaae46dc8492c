// The wait of a transfer, on a clock of the test's own: time passes only
// while the wait waits on the scripted network or serves events, so the
// read time-out and the speed floor are tried to the millisecond without
// a socket and without spending the time.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/http_client_wait.h"

namespace {

using std::chrono::milliseconds;
using namespace std::chrono_literals;

// `bytes` arrive every `every` of network time; the transfer ends after
// `endsAfter` of it. Serving events costs `servingCost` of the clock.
struct TScript {
    milliseconds every{0};
    std::uint64_t bytes = 0;
    milliseconds firstBytesAt{-1};  // a single delivery of its own, if any
    std::uint64_t firstBytes = 0;
    milliseconds endsAfter = milliseconds::max();
    milliseconds servingCost{0};
};

class TScriptedTransfer final : public TWaitedTransfer {
public:
    explicit TScriptedTransfer(const TScript& script) : script_(script), nextArrival_(script.every) {}

    bool Advance(milliseconds wait) override
    {
        // The wait ends early when data comes, as a poll does.
        milliseconds step = std::min(wait, script_.endsAfter - network);
        if (script_.every > 0ms)
            step = std::min(step, nextArrival_ - network);
        if (!firstDelivered_ && script_.firstBytesAt >= network)
            step = std::min(step, script_.firstBytesAt - network);
        network += step;
        clock_ += step;
        if (script_.every > 0ms && network >= nextArrival_) {
            received_ += script_.bytes;
            nextArrival_ += script_.every;
        }
        if (!firstDelivered_ && network == script_.firstBytesAt) {
            received_ += script_.firstBytes;
            firstDelivered_ = true;
        }
        return network < script_.endsAfter;
    }
    std::uint64_t Received() const override { return received_; }
    void ServeEvents() override
    {
        servedAt.push_back(clock_);
        clock_ += script_.servingCost;
    }
    TWaitClock::time_point Now() const override { return TWaitClock::time_point(clock_); }

    milliseconds network{0};  // time spent waiting on the network
    std::vector<milliseconds> servedAt;  // on the whole clock

private:
    TScript script_;
    milliseconds nextArrival_;
    bool firstDelivered_ = false;
    milliseconds clock_{0};
    std::uint64_t received_ = 0;
};

constexpr TWaitRules kQuiet{300ms, 1024, 250ms, false, 20ms};

TEST(TransferWait, ReadTimeOutAndSpeedFloorOnNetworkTime)
{
    struct Case {
        const char* what;
        TScript script;
        TWaitEnd end;
        milliseconds endsAt;  // network time
    } cases[] = {
        {"silence", {}, TWaitEnd::TimedOut, 300ms},
        {"silence after the first bytes", {.firstBytesAt = 10ms, .firstBytes = 5000}, TWaitEnd::TimedOut, 310ms},
        {"a byte every 10 ms", {.every = 10ms, .bytes = 1}, TWaitEnd::TooSlow, 300ms},
        {"1023 bytes in each 300 ms", {.every = 100ms, .bytes = 341}, TWaitEnd::TooSlow, 300ms},
        {"1026 bytes in each 300 ms", {.every = 100ms, .bytes = 342, .endsAfter = 2000ms}, TWaitEnd::Ended, 2000ms},
        {"a fast body", {.every = 1ms, .bytes = 16384, .endsAfter = 50ms}, TWaitEnd::Ended, 50ms},
        {"a body that ends in the silence", {.firstBytesAt = 0ms, .firstBytes = 10, .endsAfter = 299ms},
         TWaitEnd::Ended, 299ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TScriptedTransfer transfer(c.script);
        EXPECT_EQ(WaitForTransfer(transfer, kQuiet), c.end);
        EXPECT_EQ(transfer.network, c.endsAt);
        EXPECT_TRUE(transfer.servedAt.empty());
    }
}

TEST(TransferWait, TimeSpentServingEventsIsNotWaiting)
{
    // Each serving of events takes a second; the read time-out still
    // counts only the 300 ms of silence on the network.
    TWaitRules rules = kQuiet;
    rules.serveEvents = true;
    rules.longestWait = 100ms;
    TScriptedTransfer transfer({.servingCost = 1000ms});
    EXPECT_EQ(WaitForTransfer(transfer, rules), TWaitEnd::TimedOut);
    EXPECT_EQ(transfer.network, 300ms);
    EXPECT_EQ(transfer.servedAt, (std::vector<milliseconds>{100ms, 1200ms}));
}

TEST(TransferWait, EventsAreServedOftenButNotAfterEveryPacket)
{
    struct Case {
        const char* what;
        TScript script;
        std::size_t servings;
    } cases[] = {
        // Served every 250 ms of silence until the time-out at 1000 ms.
        {"silence", {}, 3},
        // A packet every millisecond: served every 20 ms, not 1000 times.
        {"a packet every ms", {.every = 1ms, .bytes = 16384, .endsAfter = 1000ms}, 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TWaitRules rules{1000ms, 1024, 250ms, true, 20ms};
        TScriptedTransfer transfer(c.script);
        WaitForTransfer(transfer, rules);
        EXPECT_EQ(transfer.servedAt.size(), c.servings);
        milliseconds last{0};
        for (const milliseconds at : transfer.servedAt) {
            EXPECT_GE(at - last, rules.servingGap);
            EXPECT_LE(at - last, rules.longestWait);
            last = at;
        }
    }
}

}  // namespace
