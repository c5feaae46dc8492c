// The "Review" page: the folder list, the slide show, the style and
// interval controls, and the folder commands (open, open picture, delete).

#include "main_window/form_main.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QSignalBlocker>

#include "main_window/folder_delete.h"
#include "main_window/folder_listing.h"
#include "main_window/radio_group.h"
#include "picture_show/transition_view.h"
#include "platform/qt_event_pump.h"
#include "platform/qt_quiet_wait.h"
#include "platform/qt_ui_call.h"
#include "platform/random.h"
#include "platform/shell_open.h"

namespace {

constexpr int kFolderLevelPauseMs = 1000;
// How often the wait for a transition's end looks at Busy when no event
// wakes it sooner; the end itself arrives as an event.
constexpr int kBusyPollMs = 10;

}  // namespace

void TFormMain::ConnectReviewHandlers()
{
    QuietWait = WaitServingNonInputEvents;
    // Typed text must never become a further entry: the list is the style
    // table, entry i naming style i + 1.
    cbStyle->setInsertPolicy(QComboBox::NoInsert);

    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == TabSheet2)
            RunHandler([this] { TabSheet2Show(TabSheet2); });
    });
    connect(ListBox1, &TListBox::Picked, this, [this] { RunHandler([this] { ListBox1Click(ListBox1); }); });
    connect(cbStyle, &QComboBox::currentIndexChanged, this,
            [this](int) { RunHandler([this] { cbStyleChange(cbStyle); }); });
    // Typed text changes no selected index, so only a selection changes the
    // style; the handler still hears of both, as the box reports both.
    connect(cbStyle, &QComboBox::editTextChanged, this,
            [this](const QString&) { RunHandler([this] { cbStyleChange(cbStyle); }); });
    connect(TrackBar1, &QSlider::valueChanged, this,
            [this](int) { RunHandler([this] { TrackBar1Change(TrackBar1); }); });
    connect(ActionOpen, &QAction::triggered, this, [this] { RunHandler([this] { ActionOpenExecute(ActionOpen); }); });
    connect(ActionDelete, &QAction::triggered, this,
            [this] { RunHandler([this] { ActionDeleteExecute(ActionDelete); }); });
    TransitionView2->SetOnDblClick(
        [this](TCustomTransitionView*) { RunHandler([this] { ActionOpenImageExecute(TransitionView2); }); });
    TransitionView2->SetOnProgress([this](TCustomTransitionView* Sender) { TransitionView2Progress(Sender); });
}

void TFormMain::TabSheet2Show(QObject*)
{
    ListBox1->clear();
    ListFolders();

    QStringList names;
    TransitionView2->GetStyleNames(names);
    const QSignalBlocker quiet(cbStyle);
    cbStyle->clear();
    cbStyle->addItems(names);
    cbStyle->setCurrentIndex(TransitionView2->Style() - 1);

    lblDisplayIntervalValue->setText(IntervalText(TrackBar1->value()));
}

void TFormMain::ListFolders()
{
    // Listed: real directories that are neither links, hidden nor read-only
    // for the user (IsPlainFolder). Folders marked in any other way stay
    // off the list, as do files.
    ListBox1->addItems(ListPlainFolders(FBaseDir));
}

void TFormMain::ListBox1Click(QObject*)
{
    FStop = false;
    const QListWidgetItem* item = ListBox1->currentItem();
    if (!item)
        return;
    const QString Folder = item->text();
    SlideShow(Folder);
}

void TFormMain::SlideShow(const QString& Folder)
{
    const QString dir = FBaseDir + Folder + u'/';
    int counter = 0;
    for (const TFolderEntry& entry : ReadFolderEntries(dir)) {
        FCurrentPicture = dir + entry.name;
        // Only regular files are empty files. Folder entries ("." and ".."
        // too) count as size 0 and the delete refuses them; a FIFO, socket
        // or device node has no size to judge by and costs its interval as
        // any entry that is no picture does (the loader refuses it unopened).
        if (entry.size == 0 && !entry.isSpecialFile) {
            DeleteEmptyFile(FCurrentPicture);
            continue;
        }
        ++counter;
        WaitWhileTransitionBusy();
        if (counter > 1)
            QuietWait(TrackBar1->value() * 1000);
        try {
            TransitionView2->Picture().LoadFromFile(FCurrentPicture);
            SetStatus(QStringLiteral("Showing ") + entry.name);
            ProcessPendingEvents();
            ChangeStyleForNextPicture();
            cbStyleChange(nullptr);
            TransitionView2->Start();
            if (FStop)
                break;
        } catch (...) {
            // A file that is no picture, or one that fails to show, is
            // passed over without a word.
        }
    }
    SetStatus(QStringLiteral("End"));
    ProcessPendingEvents();
}

void TFormMain::ChangeStyleForNextPicture()
{
    const int count = cbStyle->count();
    if (count == 0)
        return;
    const QSignalBlocker quiet(cbStyle);
    switch (RadioGroupItemIndex(rgStyleControl)) {
    case 0:
        cbStyle->setCurrentIndex((cbStyle->currentIndex() + 1) % count);
        break;
    case 1:
        cbStyle->setCurrentIndex(Random(count));
        break;
    default:
        break;
    }
}

void TFormMain::cbStyleChange(QObject*)
{
    const int style = cbStyle->currentIndex() + 1;
    if (style != TransitionView2->Style())
        TransitionView2->SetStyle(style);
}

void TFormMain::TransitionView2Progress(TCustomTransitionView*)
{
    // Runs on the animation thread: the slider belongs to the
    // user-interface thread, which takes the call whenever it processes
    // events or waits for the worker.
    RunOnUiThreadAndWait([this] { tbProgress->setValue(TransitionView2->Progress()); });
}

void TFormMain::TrackBar1Change(QObject*) { lblDisplayIntervalValue->setText(IntervalText(TrackBar1->value())); }

QString TFormMain::IntervalText(int seconds) { return QString::number(seconds) + QStringLiteral("Seconds"); }

void TFormMain::WaitWhileTransitionBusy()
{
    if (!TransitionView2->Busy())
        return;
    WaitServingEvents({.served = TServedEvents::All,
                       .done = [this] { return !TransitionView2->Busy(); },
                       .recheckMs = kBusyPollMs});
}

QString TFormMain::SelectedFolderName() const
{
    const QListWidgetItem* item = ListBox1->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void TFormMain::ActionOpenExecute(QObject*)
{
    const QString name = SelectedFolderName();
    if (name.isNull())
        return;
    const QString Path = FBaseDir + name;
    if (!QFileInfo(Path).isDir())
        return;
    if (!OpenFolderInFileManager(Path))
        SetStatus(NoOpenerText(Path));
}

void TFormMain::ActionOpenImageExecute(QObject*)
{
    if (!OpenInAssociatedProgram(FCurrentPicture))
        SetStatus(NoOpenerText(FCurrentPicture));
}

bool TFormMain::ConfirmDelete()
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), QStringLiteral("Are you sure?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void TFormMain::ActionDeleteExecute(QObject*)
{
    if (!ConfirmDelete())
        return;
    FStop = true;
    WaitWhileTransitionBusy();
    const QString name = SelectedFolderName();
    if (name.isNull())
        return;
    const QString Path = FBaseDir + name;
    // A link that has taken the listed folder's place since the list was
    // made is no keyword folder: the tree delete would empty its target.
    const QFileInfo folder(Path);
    if (!folder.isDir() || folder.isSymLink())
        return;
    DeleteFolder(Path);
    ListBox1->clear();
    ListFolders();
}

void TFormMain::DeleteFolder(const QString& Path)
{
    ::DeleteFolder(Path, [this] { QuietWait(kFolderLevelPauseMs); });
}
