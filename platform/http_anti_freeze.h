#pragma once
// Keeps the window answering while an HTTP transfer blocks the
// user-interface thread: the client calls Process() at least every
// IdleTimeOut milliseconds for as long as it waits on the network.

class TAntiFreeze {
public:
    bool Active = true;
    // Longest wait of the client between two calls of Process(), in ms.
    int IdleTimeOut = 250;

    // Processes the application's pending events, but only when active, an
    // application object exists and the caller is its user-interface thread:
    // a transfer on any other thread has no window to keep alive.
    void Process() const;
};
