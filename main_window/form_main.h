#pragma once
// The program's one window: the "Search" and "Review" pages, the status
// bar, the HTTP client through which every request goes, and the fields
// that the commands share.
//
// Every command runs on the user-interface thread inside the handler that
// started it and keeps the window alive by processing pending events at
// fixed points (and the anti-freeze does so during every transfer), so a
// command may start inside another one; they share FStop.

#include <QByteArrayList>
#include <QCoreApplication>
#include <QMainWindow>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "platform/http_anti_freeze.h"
#include "platform/http_client.h"
#include "ui_form_main.h"

class QLabel;
class QMenu;
class TCustomTransitionView;

// What closing the window does with it.
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

class TFormMain : public QMainWindow, public Ui::TFormMain {
    Q_OBJECT

public:
    // `programFile` is the full path of the program file: the base folder
    // is its folder.
    explicit TFormMain(const QString& programFile = QCoreApplication::applicationFilePath(),
                       QWidget* parent = nullptr);
    ~TFormMain() override;

    // The status bar's two panels; every status text goes to the first.
    QLabel* StatusBar1Panel0 = nullptr;
    QLabel* StatusBar1Panel1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    THttpClient IdHTTP1;
    TAntiFreeze IdAntiFreeze1;

    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormClose(QObject* Sender, TCloseAction& Action);

    // The "Search" page.
    void ActionSearch1Execute(QObject* Sender);
    void ActionStopExecute(QObject* Sender);
    void IdHTTP1WorkBegin(THttpClient& Sender, TWorkMode AWorkMode, std::int64_t AWorkCountMax);
    void IdHTTP1Work(THttpClient& Sender, TWorkMode AWorkMode, std::int64_t AWorkCount);

    QString BaseDir() const { return FBaseDir; }
    QString StatusText() const;
    // The addresses of the current search as found, one per line of Memo1.
    const QByteArrayList& ImageUrls() const { return FImageUrls; }

    // The "Review" page (form_main_review.cpp).
    void TabSheet2Show(QObject* Sender);
    void ListFolders();
    void ListBox1Click(QObject* Sender);
    void SlideShow(const QString& Folder);
    void cbStyleChange(QObject* Sender);
    void TransitionView2Progress(TCustomTransitionView* Sender);  // animation thread
    void TrackBar1Change(QObject* Sender);
    void ActionOpenExecute(QObject* Sender);
    void ActionOpenImageExecute(QObject* Sender);
    void ActionDeleteExecute(QObject* Sender);
    void DeleteFolder(const QString& Path);
    QString CurrentPicture() const { return FCurrentPicture; }
    // The slide show's interval and the delete's pause per folder level:
    // the window is painted but takes no input meanwhile. Replaceable so
    // that tests can count the waits without spending them.
    std::function<void(int milliseconds)> QuietWait;

signals:
    // Every status text, as it is shown.
    void StatusChanged(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ApplyDesignSettings();
    void ConnectHandlers();
    void DownloadNotice();
    QString GetVersionString() const;
    void SetStatus(const QString& text);

    // Fetches the results page at Start into Page and replaces Start by the
    // page's next offset; false, with both unchanged, for blank keywords.
    bool FetchResultsPage(int& Start, std::string& Page);
    void ExtractImageLinks(const std::string& Page, const std::string& StartMark, const std::string& EndMark);
    void DownloadPicture(const std::string& Url);
    void ShowDownloadedPicture(const QString& path);
    // The keywords folder: the keyword text exactly as the field holds it now.
    QString KeywordsFolder() const;
    void ClearImageUrls();
    void AddImageUrl(const std::string& url);

    // Runs a handler the way the framework does: an error it does not
    // catch ends it with a message box, and the window goes on working.
    void RunHandler(const std::function<void()>& handler);
    void ShowException(const std::exception& error);

    // "Review" page helpers (form_main_review.cpp).
    void ConnectReviewHandlers();
    void ChangeStyleForNextPicture();
    void WaitWhileTransitionBusy();
    QString SelectedFolderName() const;
    bool ConfirmDelete();
    static QString IntervalText(int seconds);

    bool FStop = false;
    QString FCurrentPicture;
    QString FBaseDir;
    QString FProgramFile;
    // The bytes of Memo1's lines: the addresses as the pages wrote them.
    QByteArrayList FImageUrls;
};

extern TFormMain* FormMain;
