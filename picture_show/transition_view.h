#pragma once
// The picture show control: shows one picture and replaces it by the next
// through one of 171 named transitions (or a host-drawn custom style 0),
// frame by frame, on a worker thread of its own or on the calling thread.
//
// TCustomTransitionView holds all behaviour; TTransitionView exposes the
// stored settings as Qt properties for form descriptions.
//
// Threads. Everything here is called on the user-interface thread, except
// what the worker of a threaded transition runs: the frames (OnBeforeNewFrame,
// OnCustomDraw, OnAfterNewFrame, the transition procedure) and OnProgress.
// A handler on the worker touches widgets only through RunOnUiThreadAndWait
// (platform/qt_ui_call.h); the frame handlers run while the frame is locked
// and must not wait for the user-interface thread at all. Attach handlers
// while no transition runs.

#include <QColor>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "picture_show/picture.h"
#include "platform/bitmap.h"
#include "platform/region.h"

class TCanvas;
class TAnimateThread;
class TCustomTransitionView;

// 0 is the custom style drawn by OnCustomDraw; 1..171 the named styles.
using TShowStyle = std::uint8_t;

using TNotifyEvent = std::function<void(TCustomTransitionView* Sender)>;
using TCustomDrawEvent = std::function<void(TCustomTransitionView* Sender, TBitmap& Picture, TBitmap& Screen)>;

class TCustomTransitionView : public QWidget {
    Q_OBJECT

public:
    enum TBackgroundMode : std::uint8_t { bmNone = 0, bmTiled = 1, bmStretched = 2, bmCentered = 3 };
    Q_ENUM(TBackgroundMode)
    enum TThreadPriority : std::uint8_t {
        tpIdle,
        tpLowest,
        tpLower,
        tpNormal,
        tpHigher,
        tpHighest,
        tpTimeCritical
    };
    Q_ENUM(TThreadPriority)
    // Only automatic sizing reads it: which sides follow the picture.
    enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
    Q_ENUM(TAlign)

    explicit TCustomTransitionView(QWidget* parent = nullptr);
    ~TCustomTransitionView() override;

    // Pictures. Loading or assigning one changes nothing on screen: the new
    // picture is shown only through Start.
    TPicture& Picture() { return FPicture; }
    const TPicture& Picture() const { return FPicture; }
    void SetPicture(const TPicture& value);
    TPicture& BgPicture() { return FBgPicture; }
    const TPicture& BgPicture() const { return FBgPicture; }
    void SetBgPicture(const TPicture& value);

    // Display settings.
    TBackgroundMode BgMode() const { return FBgMode; }
    void SetBgMode(TBackgroundMode value);
    QColor FrameColor() const { return FFrameColor; }
    void SetFrameColor(const QColor& value);
    int FrameWidth() const { return FFrameWidth; }
    void SetFrameWidth(int value);  // negative counts as 0
    bool Center() const { return FCenter; }
    void SetCenter(bool value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);
    bool Proportional() const { return FProportional; }
    void SetProportional(bool value);
    // The plain background and the colour under the new picture: the
    // palette's window colour, inherited from the parent until set.
    QColor Color() const;
    void SetColor(const QColor& value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign value);

    // Transition settings.
    bool OverDraw() const { return FOverDraw; }
    void SetOverDraw(bool value) { FOverDraw = value; }
    bool Threaded() const { return FThreaded; }
    void SetThreaded(bool value) { FThreaded = value; }
    TThreadPriority ThreadPriority() const { return FThreadPriority; }
    void SetThreadPriority(TThreadPriority value) { FThreadPriority = value; }
    bool Manual() const { return FManual; }
    void SetManual(bool value);
    int Style() const { return FStyle.load(); }
    void SetStyle(int value);  // above 171 (or negative): ignored
    QString StyleName() const;
    void SetStyleName(const QString& value);  // no match: ignored
    int Step() const { return FStep.load(); }
    void SetStep(int value);  // brought into 1..100
    int Delay() const { return FDelay.load(); }
    void SetDelay(std::uint16_t value) { FDelay = value; }
    bool Reverse() const { return FReverse.load(); }
    void SetReverse(bool value) { FReverse = value; }
    bool ExactTiming() const { return FExactTiming.load(); }
    void SetExactTiming(bool value) { FExactTiming = value; }

    // State.
    bool Busy() const { return FBusy.load(); }
    int Progress() const { return FProgress.load(); }
    void SetProgress(int value);  // above 100 counts as 100; idle: ignored
    // The frame shown (the picture's size once a transition has run) and
    // where it is shown, in client coordinates.
    const TBitmap& Screen() const { return FScreen; }
    TRect DisplayRect() const { return FDisplayRect; }

    // Appends the 171 style names in table order (the list is not emptied
    // first) and returns 171.
    int GetStyleNames(QStringList& strings) const;

    // Proposes the size that shows the picture with its frame; always true.
    virtual bool CanAutoSize(int& newWidth, int& newHeight);

    virtual void Start();
    // Also runs when the control moves to another parent.
    virtual void Stop();
    virtual void Clear();

    // Events. Each handler gets the control as Sender.
    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent handler) { FOnChange = std::move(handler); }
    const TNotifyEvent& OnProgress() const { return FOnProgress; }
    void SetOnProgress(TNotifyEvent handler) { FOnProgress = std::move(handler); }
    const TNotifyEvent& OnComplete() const { return FOnComplete; }
    void SetOnComplete(TNotifyEvent handler) { FOnComplete = std::move(handler); }
    const TCustomDrawEvent& OnCustomDraw() const { return FOnCustomDraw; }
    void SetOnCustomDraw(TCustomDrawEvent handler) { FOnCustomDraw = std::move(handler); }
    const TNotifyEvent& OnMouseEnter() const { return FOnMouseEnter; }
    void SetOnMouseEnter(TNotifyEvent handler) { FOnMouseEnter = std::move(handler); }
    const TNotifyEvent& OnMouseLeave() const { return FOnMouseLeave; }
    void SetOnMouseLeave(TNotifyEvent handler) { FOnMouseLeave = std::move(handler); }
    const TCustomDrawEvent& OnBeforeNewFrame() const { return FOnBeforeNewFrame; }
    void SetOnBeforeNewFrame(TCustomDrawEvent handler) { FOnBeforeNewFrame = std::move(handler); }
    const TCustomDrawEvent& OnAfterNewFrame() const { return FOnAfterNewFrame; }
    void SetOnAfterNewFrame(TCustomDrawEvent handler) { FOnAfterNewFrame = std::move(handler); }
    // Screen is the image being replaced, Picture the incoming one.
    const TCustomDrawEvent& OnStart() const { return FOnStart; }
    void SetOnStart(TCustomDrawEvent handler) { FOnStart = std::move(handler); }
    const TNotifyEvent& OnStop() const { return FOnStop; }
    void SetOnStop(TNotifyEvent handler) { FOnStop = std::move(handler); }
    // The widget's double click.
    const TNotifyEvent& OnDblClick() const { return FOnDblClick; }
    void SetOnDblClick(TNotifyEvent handler) { FOnDblClick = std::move(handler); }

protected:
    virtual void PaintBackground(TCanvas& canvas, const TRect& rect);
    virtual void PaintContents(TCanvas& canvas);
    virtual void DoChange();
    virtual void DoProgress();
    virtual void DoCustomDraw(TBitmap& picture, TBitmap& screen);
    virtual void DoBeforeNewFrame(TBitmap& picture, TBitmap& screen);
    virtual void DoAfterNewFrame(TBitmap& picture, TBitmap& screen);
    virtual void DoComplete();
    virtual void DoStart(TBitmap& picture, TBitmap& screen);
    virtual void DoStop();

    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

    // Legacy form setting: applies to Proportional, never stored.
    void SetStretchFine(bool value) { SetProportional(value); }

    // Ends a running transition without any event. Every derived class
    // calls it first thing in its destructor: the animation thread makes
    // virtual calls on the control, which must not meet a half-destroyed one.
    void StopForDestruction();

private:
    friend class TAnimateThread;

    TRect ClientRect() const { return {0, 0, width(), height()}; }
    void AdjustSize();
    void PictureChanged();
    void BgPictureChanged();

    // Painting and layout.
    void CalcDisplayRect();
    void RebuildOldImage();

    // The engine.
    void PrepareTransition();
    void Animate();
    // What the worker's frame loop and the calling thread's differ in.
    struct TFrameLoop {
        // After each frame; `more` is false once the end value is reached.
        // Answers whether the loop goes on.
        std::function<bool(bool more)> goOn;
        // Spends the rest of the delay between two frames; answers whether
        // the loop goes on.
        std::function<bool(std::uint32_t milliseconds)> pause;
    };
    void RunFrames(const TFrameLoop& loop);
    void LogFrameFailure(const char* what) const;
    bool NextStep(int step, std::uint32_t& elapsed);
    void RenderFrame();
    void RepaintDisplayRect();
    void EndTransition();
    bool StopAnimationThread();
    void AnimationDone();
    bool StillRunning(std::uint64_t transition) const { return FBusy && FTransition == transition; }

    TPicture FPicture;
    TPicture FBgPicture;
    TBackgroundMode FBgMode = bmTiled;
    QColor FFrameColor;
    int FFrameWidth = 0;
    bool FCenter = false;
    bool FStretch = false;
    bool FProportional = false;
    bool FAutoSize = false;
    TAlign FAlign = alNone;
    bool FOverDraw = true;
    bool FThreaded = true;
    TThreadPriority FThreadPriority = tpNormal;
    bool FManual = false;
    // Read by the worker between frames without FLock.
    std::atomic<int> FStyle{51};
    std::atomic<int> FStep{4};
    std::atomic<int> FDelay{40};
    std::atomic<std::uint8_t> FProgress{0};
    std::atomic<bool> FReverse{false};
    std::atomic<bool> FBusy{false};
    std::atomic<bool> FExactTiming{false};

    TNotifyEvent FOnChange;
    TNotifyEvent FOnProgress;
    TNotifyEvent FOnComplete;
    TCustomDrawEvent FOnCustomDraw;
    TNotifyEvent FOnMouseEnter;
    TNotifyEvent FOnMouseLeave;
    TCustomDrawEvent FOnBeforeNewFrame;
    TCustomDrawEvent FOnAfterNewFrame;
    TCustomDrawEvent FOnStart;
    TNotifyEvent FOnStop;
    TNotifyEvent FOnDblClick;

    TBitmap FScreen;
    TRect FDisplayRect{};
    TRect FSourceRect{};
    std::shared_ptr<TAnimateThread> FThread;
    bool FStopping = false;
    bool FPainting = false;
    bool FDestroying = false;
    bool FOldIsBackground = false;
    std::unique_ptr<TBitmap> FOldImage;
    std::unique_ptr<TBitmap> FNewImage;
    // Counts transitions, so a calling-thread loop can tell whether the
    // transition it drives is still the one under way.
    std::uint64_t FTransition = 0;

    // Lock order: FLock, then FScreenLock, then FOldImageLock.
    std::mutex FLock;          // the progress, the style and a frame's composition
    std::mutex FScreenLock;    // FScreen's pixels: composing against painting
    std::mutex FOldImageLock;  // FOldImage's pixels: the frame's copy against a rebuild
};

class TTransitionView : public TCustomTransitionView {
    Q_OBJECT
    Q_PROPERTY(QPixmap Picture READ PicturePixmap WRITE SetPicturePixmap)
    Q_PROPERTY(QPixmap BgPicture READ BgPicturePixmap WRITE SetBgPicturePixmap)
    Q_PROPERTY(TCustomTransitionView::TBackgroundMode BgMode READ BgMode WRITE SetBgMode)
    Q_PROPERTY(QColor FrameColor READ FrameColor WRITE SetFrameColor)
    Q_PROPERTY(int FrameWidth READ FrameWidth WRITE SetFrameWidth)
    Q_PROPERTY(bool Center READ Center WRITE SetCenter)
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
    Q_PROPERTY(bool Proportional READ Proportional WRITE SetProportional)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(TCustomTransitionView::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(bool OverDraw READ OverDraw WRITE SetOverDraw)
    Q_PROPERTY(bool Threaded READ Threaded WRITE SetThreaded)
    Q_PROPERTY(TCustomTransitionView::TThreadPriority ThreadPriority READ ThreadPriority WRITE SetThreadPriority)
    Q_PROPERTY(bool Manual READ Manual WRITE SetManual)
    Q_PROPERTY(int Style READ Style WRITE SetStyle)
    Q_PROPERTY(QString StyleName READ StyleName WRITE SetStyleName STORED false)
    Q_PROPERTY(int Step READ Step WRITE SetStep)
    Q_PROPERTY(int Delay READ Delay WRITE SetDelayValue)
    Q_PROPERTY(bool Reverse READ Reverse WRITE SetReverse)
    Q_PROPERTY(bool ExactTiming READ ExactTiming WRITE SetExactTiming)
    // Read from old form descriptions into Proportional; never written.
    Q_PROPERTY(bool StretchFine READ Proportional WRITE SetStretchFine STORED false DESIGNABLE false)

public:
    explicit TTransitionView(QWidget* parent = nullptr);
    ~TTransitionView() override;

    QPixmap PicturePixmap() const;
    void SetPicturePixmap(const QPixmap& value);
    QPixmap BgPicturePixmap() const;
    void SetBgPicturePixmap(const QPixmap& value);
    void SetDelayValue(int value);
};

using TBackgroundMode = TCustomTransitionView::TBackgroundMode;
using TThreadPriority = TCustomTransitionView::TThreadPriority;
using TAlign = TCustomTransitionView::TAlign;
inline constexpr TBackgroundMode bmNone = TCustomTransitionView::bmNone;
inline constexpr TBackgroundMode bmTiled = TCustomTransitionView::bmTiled;
inline constexpr TBackgroundMode bmStretched = TCustomTransitionView::bmStretched;
inline constexpr TBackgroundMode bmCentered = TCustomTransitionView::bmCentered;
