#pragma once
// TAnimateThread: the worker that runs one threaded frame loop of a control.
// Made and started by the control; when its loop ends (also on failure) it
// raises its end flag and posts the end event to the control, which then
// frees it on the user-interface thread.

#include <QEvent>
#include <QThread>

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "platform/qt_ui_call.h"

class TCustomTransitionView;

// The end message: a plain event posted to the control, no data attached.
inline const QEvent::Type kAnimationDoneEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class TAnimateThread : public QThread {
public:
    // Starts at once, with the control's thread priority; throws when the
    // system makes no thread.
    explicit TAnimateThread(TCustomTransitionView* view);
    ~TAnimateThread() override;

    // Asks the loop to end; also cuts short the wait between two frames.
    void Terminate();
    bool Terminated() const;
    // Raised as the loop's last act, just before the end event is posted.
    const TUiWaitFlag& Ended() const { return FEnded; }

protected:
    void run() override;

private:
    void Pause(std::uint32_t milliseconds);

    TCustomTransitionView* const FView;
    mutable std::mutex FMutex;
    std::condition_variable FWake;
    bool FTerminated = false;
    TUiWaitFlag FEnded;
};
