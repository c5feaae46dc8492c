#include "main_window/form_main.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>

#include "main_window/button_glyphs.h"
#include "main_window/initial_split.h"
#include "main_window/line_file.h"
#include "main_window/program_folder.h"
#include "main_window/program_version.h"
#include "main_window/radio_group.h"
#include "main_window/service_hosts.h"

// Set by the constructor and null again once that window is destroyed.
TFormMain* FormMain = nullptr;

// The resources live in a static library: nothing else would pull them
// into the program. (Outside any namespace, as the macro requires.)
static void LoadFormResources() { Q_INIT_RESOURCE(form_main); }

namespace {

constexpr int kStatusPanel0Width = 500;
constexpr int kMemo1Width = 182;
constexpr int kPanel2Width = 149;
const QString kProgramName = QStringLiteral("Vistagrab");

// A sunken panel, so that neighbouring panels show their edge whatever the
// style draws around status bar items.
QLabel* AddStatusPanel(QStatusBar* bar, const QString& name, int stretch)
{
    auto* panel = new QLabel(bar);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bar->addWidget(panel, stretch);
    return panel;
}

}  // namespace

TFormMain::TFormMain(const QString& programFile, QWidget* parent)
    : QMainWindow(parent), FProgramFile(programFile)
{
    FormMain = this;
    // Registered before setupUi(), so that anything the form takes from the resources can be found
    // while the widgets are built.
    LoadFormResources();
    setupUi(this);
    ApplyDesignSettings();
    ConnectHandlers();
    // Runs last because it already uses the HTTP client, its callbacks and the progress bar. An
    // error here is shown and skips the rest of FormCreate, but the window is still constructed.
    RunHandler([this] { FormCreate(this); });
}

TFormMain::~TFormMain()
{
    // The review page's transition calls back into this window's widgets
    // from its thread: end it while they all still exist.
    TransitionView2->Stop();
    // A window created later may have taken the pointer over; it is then left alone.
    if (FormMain == this)
        FormMain = nullptr;
}

void TFormMain::ApplyDesignSettings()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    setFont(font);

    resize(812, 500);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));

    StatusBar1Panel0 = AddStatusPanel(StatusBar1, QStringLiteral("StatusBar1Panel0"), 0);
    StatusBar1Panel0->setFixedWidth(kStatusPanel0Width);
    StatusBar1Panel1 = AddStatusPanel(StatusBar1, QStringLiteral("StatusBar1Panel1"), 1);

    SetInitialFirstPaneWidth(Splitter1, kMemo1Width);
    SetInitialFirstPaneWidth(Splitter2, kPanel2Width);
    MakeRadioGroupOneTabStop(RadioGroupSafeSearch);
    MakeRadioGroupOneTabStop(rgStyleControl);

    BitBtnSearch->setIcon(SearchGlyph());
    BitBtnSearch->setIconSize(kSearchGlyphSize);
    for (QPushButton* stop : {BitBtn1, BitBtn2}) {
        stop->setIcon(StopGlyph());
        stop->setIconSize(kStopGlyphSize);
    }
    BitBtn3->setIcon(FolderGlyph());
    BitBtn3->setIconSize(kFolderGlyphSize);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(ActionOpen1);
    PopupMenu1->addAction(Delete1);

    IdHTTP1.AntiFreeze = &IdAntiFreeze1;
}

void TFormMain::ConnectHandlers()
{
    // Buttons and menu items run their actions, as linked in the form.
    connect(BitBtnSearch, &QPushButton::clicked, ActionSearch1, &QAction::trigger);
    connect(BitBtn1, &QPushButton::clicked, ActionStop, &QAction::trigger);
    connect(BitBtn2, &QPushButton::clicked, ActionStop, &QAction::trigger);
    connect(BitBtn3, &QPushButton::clicked, ActionOpen, &QAction::trigger);
    connect(ActionOpen1, &QAction::triggered, ActionOpen, &QAction::trigger);
    connect(Delete1, &QAction::triggered, ActionDelete, &QAction::trigger);
    // A scroll area such as this list reports the position in its viewport's coordinates, hence
    // the mapping through viewport().
    connect(ListBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(ListBox1->viewport()->mapToGlobal(at)); });

    // RunHandler also keeps exceptions from passing through Qt's signal delivery, which does not
    // support them.
    connect(ActionSearch1, &QAction::triggered, this, [this] { RunHandler([this] { ActionSearch1Execute(ActionSearch1); }); });
    connect(ActionStop, &QAction::triggered, this, [this] { RunHandler([this] { ActionStopExecute(ActionStop); }); });
    IdHTTP1.OnWorkBegin = [this](THttpClient& sender, TWorkMode mode, std::int64_t size) { IdHTTP1WorkBegin(sender, mode, size); };
    IdHTTP1.OnWork = [this](THttpClient& sender, TWorkMode mode, std::int64_t count) { IdHTTP1Work(sender, mode, count); };
    ConnectReviewHandlers();
}

void TFormMain::FormCreate(QObject*)
{
    // Must come before DownloadNotice, which writes into this folder.
    FBaseDir = ProgramFolder(FProgramFile);
    DownloadNotice();
    // Appends to the title set by the form, so a second call would add the version twice.
    setWindowTitle(windowTitle() + QStringLiteral(" Ver") + GetVersionString());
}

void TFormMain::FormShow(QObject*) { LabeledEditKeyWords->setFocus(); }

void TFormMain::FormClose(QObject*, TCloseAction& Action) { Action = TCloseAction::caFree; }

void TFormMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Spontaneous events come from the window system, for instance on restoring a minimized
    // window; the focus is then left where the user had it.
    if (!event->spontaneous())
        FormShow(this);
}

void TFormMain::closeEvent(QCloseEvent* event)
{
    // FormClose replaces this default with caFree. Only caNone would keep the program running.
    TCloseAction action = TCloseAction::caHide;
    FormClose(this, action);
    // The main window stays on the screen until the program ends. Ending
    // leaves every event loop; a command that is running keeps processing
    // events through its own pumping and runs on until it returns to the
    // main loop, which then ends.
    event->ignore();
    if (action != TCloseAction::caNone)
        QCoreApplication::exit(0);
}

void TFormMain::DownloadNotice()
{
    std::string body;
    try {
        body = IdHTTP1.Get("http://" + NoticeHost().toStdString() + "/mirador.txt", THttpClient::MaxNoticeBytes);
    } catch (const std::exception&) {
        return;  // the user is never told of the notice
    }
    ProgressBar1->setValue(0);
    SaveLinesToFile(FBaseDir + QStringLiteral("mirador.ini"), {QByteArray::fromStdString(body)});
}

QString TFormMain::GetVersionString() const { return FormatFileVersion(ProgramFileVersion()); }

QString TFormMain::StatusText() const { return StatusBar1Panel0->text(); }

void TFormMain::SetStatus(const QString& text)
{
    // The label changes before the signal goes out, so a receiver that reads StatusText() gets the
    // new text.
    StatusBar1Panel0->setText(text);
    emit StatusChanged(text);
}

void TFormMain::RunHandler(const std::function<void()>& handler)
{
    try {
        // Only exceptions derived from std::exception are caught; others pass through to the
        // caller. When handlers are nested, the inner one reports its own error and the outer one
        // continues.
        handler();
    } catch (const std::exception& error) {
        ShowException(error);
    }
}

void TFormMain::ShowException(const std::exception& error)
{
    QMessageBox::critical(this, kProgramName, QString::fromUtf8(error.what()));
}
