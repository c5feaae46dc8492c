// The "Review" page driven through the real window: folder list, style
// list, slide show, interval, progress, and the folder commands.

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "main_window/folder_listing.h"
#include "main_window/form_main.h"
#include "picture_show/transition_view.h"
#include "platform/random.h"
#include "tests/main_window/fs_fixture.h"
#include "tests/main_window/window_fixture.h"
#include "tests/support/open_recorder.h"
#include "tests/support/style_names.h"

namespace {

// What the slide show did, in order: "wait <ms>" for every interval and
// pause, "start <status>" for every transition it started.
using TLog = std::vector<std::string>;

// Each test gets its own temporary directory and its own window. The hooks set in SetUp turn the
// slide show into data: log_ keeps waits and starts in one sequence, styles_ keeps the style of
// each start, and the tests compare these instead of measuring time.
class ReviewPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_testing::Application();
        ASSERT_TRUE(program_.isValid());
        // The window gets a program path inside the temporary directory. The Review page lists the
        // folders beside that path, so whatever Folder() and Picture() create is what the page can
        // find.
        form_ = std::make_unique<TFormMain>(program_.path() + "/vistagrab");
        // Short transitions keep the shows quick; the slide show does not
        // depend on their length.
        form_->TransitionView2->SetDelay(5);
        form_->TransitionView2->SetStep(25);
        // This hook returns at once, so an interval of 3000 ms is logged but costs no time. A test
        // that sets QuietWait again loses both the log and the busy check unless its own hook
        // repeats them.
        form_->QuietWait = [this](int ms) {
            log_.push_back("wait " + std::to_string(ms));
            busyAtWait_ = busyAtWait_ || form_->TransitionView2->Busy();
        };
        // Status and style are read at the moment of the start, before a later picture can change
        // them. onStart_ runs last, so a test's own step already finds this start in log_.
        form_->TransitionView2->SetOnStart([this](TCustomTransitionView*, TBitmap&, TBitmap&) {
            log_.push_back("start " + form_->StatusText().toStdString());
            styles_.push_back(form_->TransitionView2->Style());
            if (onStart_)
                onStart_();
        });
        form_->show();
    }
    // GoogleTest runs TearDown even when the ASSERT in SetUp has failed, and then form_ is still
    // null. That is why the loop tests the pointer first.
    void TearDown() override
    {
        // Let a transition still running finish before the window goes.
        while (form_ && form_->TransitionView2->Busy())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // The window goes before the temporary directory, which is removed later with the
        // fixture's members. The write permission has to be back by then, since the entries of a
        // folder without it cannot be removed.
        form_.reset();
        for (const QString& path : readOnly_)
            chmod(QFile::encodeName(path).constData(), 0755);
    }

    // Without an argument the result ends in a slash, as in "<dir>/".
    QString Base(const QString& relative = {}) const { return program_.path() + u'/' + relative; }
    void Folder(const QString& relative) { ASSERT_TRUE(QDir().mkpath(Base(relative))); }
    // The parent folder must exist already, because opening a file for writing creates no folders.
    // A failed ASSERT leaves this helper only; the calling test runs on with the failure recorded.
    void File(const QString& relative, const QByteArray& content)
    {
        QFile file(Base(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // A picture whose size tells it apart.
    void Picture(const QString& relative, int width)
    {
        // The width is also the red value of the fill, so it should stay below 256. The file
        // format follows from the ending of the name: .jpg, .bmp and .png give different files.
        QImage image(width, 8, QImage::Format_RGB32);
        image.fill(qRgb(width, 100, 200));
        ASSERT_TRUE(image.save(Base(relative)));
    }
    bool Exists(const QString& relative) const
    {
        // lstat looks at the entry itself and does not follow a link. A link therefore exists even
        // when its target is gone, and the delete tests can tell the link from the folder behind
        // it.
        struct stat info {};
        return lstat(QFile::encodeName(Base(relative)).constData(), &info) == 0;
    }

    void ShowReviewPage()
    {
        // Selecting the page that is already current changes nothing and sends no signal. The
        // detour over TabSheet1 makes each call a real page change, which is what refills the
        // lists.
        form_->PageControl1->setCurrentWidget(form_->TabSheet1);
        form_->PageControl1->setCurrentWidget(form_->TabSheet2);
    }
    QStringList ListedFolders() const
    {
        QStringList names;
        for (int i = 0; i < form_->ListBox1->count(); ++i)
            names.append(form_->ListBox1->item(i)->text());
        return names;
    }
    void SelectFolder(const QString& name)
    {
        // Exactly one match is required, so a folder missing from the list is reported by name.
        const auto items = form_->ListBox1->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        form_->ListBox1->setCurrentItem(items.front());
    }
    // A click on the folder, as the user gives it: runs the whole show.
    void ClickFolder(const QString& name)
    {
        SelectFolder(name);
        const auto item = form_->ListBox1->findItems(name, Qt::MatchExactly).front();
        // visualItemRect answers in viewport coordinates, so the click has to go to the viewport
        // and not to the list box around it.
        const QRect at = form_->ListBox1->visualItemRect(item);
        QTest::mouseClick(form_->ListBox1->viewport(), Qt::LeftButton, {}, at.center());
    }
    // Counts the log lines that begin with the prefix: rfind with position 0 can match only at the
    // front. Count("wait") takes waits of every length, while Count("wait 1000") would also take a
    // "wait 10000".
    int Count(const std::string& prefix) const
    {
        int n = 0;
        for (const std::string& line : log_)
            n += line.rfind(prefix, 0) == 0;
        return n;
    }

    // Declared first and so destroyed last: the directory outlives the window that works in it.
    QTemporaryDir program_;
    std::unique_ptr<TFormMain> form_;
    TLog log_;
    std::vector<int> styles_;
    std::function<void()> onStart_;
    // Once true it stays true, so one look after the show covers every wait in it.
    bool busyAtWait_ = false;
    QStringList readOnly_;
};

// Answers the confirmation box that the next command opens, once it is up.
class BoxAnswer : public QObject {
public:
    // Create this before triggering the command. The trigger returns only after the box has
    // closed, so the answer has to come from a timer that fires while the box is waiting for the
    // user.
    explicit BoxAnswer(std::function<void(QMessageBox*)> answer) : answer_(std::move(answer))
    {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            // Stopping first limits each object to one box, even if events are processed while the
            // answer is given. A loop over several boxes needs a new object for each.
            timer_.stop();
            // The properties are copied before answer_ runs, because the box may no longer exist
            // once it has been answered.
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            answered = true;
            answer_(box);
        });
        timer_.start();
    }
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool answered = false;

private:
    std::function<void(QMessageBox*)> answer_;
    QTimer timer_;
};

// The box must have the button: QMessageBox::button returns null for one that was not added.
void ClickButton(QMessageBox* box, QMessageBox::StandardButton which) { box->button(which)->click(); }

}  // namespace

TEST_F(ReviewPage, ListsOnlyPlainFoldersAndFillsTheStylesOnceEachTime)
{
    Folder("cats");
    Folder("blue sky");
    Folder(".hidden");
    Folder("outside");
    ASSERT_EQ(symlink(QFile::encodeName(Base("outside")).constData(), QFile::encodeName(Base("link")).constData()), 0);
    Folder("read only");
    ASSERT_EQ(chmod(QFile::encodeName(Base("read only")).constData(), 0555), 0);
    readOnly_.append(Base("read only"));
    File("loose file.jpg", "x");

    for (int shown = 0; shown < 3; ++shown) {
        ShowReviewPage();
        EXPECT_EQ(ListedFolders(), InDirectoryOrder(program_.path(), {"blue sky", "cats", "outside"}));
        QStringList sorted = ListedFolders();
        sorted.sort();
        EXPECT_EQ(sorted, (QStringList{"blue sky", "cats", "outside"}));
        ASSERT_EQ(form_->cbStyle->count(), 171);
        EXPECT_EQ(form_->cbStyle->currentIndex(), 3);
        EXPECT_EQ(form_->cbStyle->currentText(), "Slide in from left");
        // Refilling the list selected nothing on the way: the style stays.
        EXPECT_EQ(form_->TransitionView2->Style(), 4);
        EXPECT_EQ(form_->lblDisplayIntervalValue->text(), "1Seconds");
    }
    for (int i = 0; i < 171; ++i)
        EXPECT_EQ(form_->cbStyle->itemText(i), QLatin1String(testing_support::kStyleNamesInOrder[i])) << i;
}

TEST_F(ReviewPage, UserChoicesReachTheControlAndTheIntervalLabel)
{
    ShowReviewPage();
    form_->cbStyle->setCurrentIndex(10);
    EXPECT_EQ(form_->TransitionView2->Style(), 11);
    form_->TrackBar1->setValue(17);
    EXPECT_EQ(form_->lblDisplayIntervalValue->text(), "17Seconds");
    form_->TrackBar1->setValue(0);
    EXPECT_EQ(form_->lblDisplayIntervalValue->text(), "0Seconds");
}

TEST_F(ReviewPage, ShowsPicturesOneIntervalApartAndDeletesEmptyFiles)
{
    Folder("show");
    Picture("show/a.jpg", 16);
    Picture("show/b.bmp", 24);
    File("show/empty.jpg", "");
    ShowReviewPage();
    // The track bar counts seconds and the wait is in milliseconds, so 3 becomes "wait 3000".
    form_->TrackBar1->setValue(3);

    ClickFolder("show");

    // The first picture at once, the second after one interval; the empty
    // file costs nothing and is gone.
    ASSERT_EQ(log_.size(), 3u);
    // Only the front of the text is checked, since directory order decides whether a.jpg or b.bmp
    // comes first. The later comparison of the two lines shows that both pictures had their turn.
    EXPECT_EQ(log_[0].rfind("start Showing ", 0), 0u);
    EXPECT_EQ(log_[1], "wait 3000");
    EXPECT_EQ(log_[2].rfind("start Showing ", 0), 0u);
    EXPECT_NE(log_[0], log_[2]);
    EXPECT_FALSE(Exists("show/empty.jpg"));
    EXPECT_TRUE(Exists("show/a.jpg"));
    // Each wait began only after the running transition had finished.
    EXPECT_FALSE(busyAtWait_);
    EXPECT_EQ(form_->StatusText(), "End");
}

TEST_F(ReviewPage, EveryNonEmptyEntryCostsAnIntervalEvenWhenItIsNoPicture)
{
    Folder("mixed");
    Picture("mixed/a.jpg", 16);
    File("mixed/ImageUrl.txt", "http://example.test/a.jpg\r\n");
    Picture("mixed/c.png", 20);
    ShowReviewPage();

    ClickFolder("mixed");

    // Three entries have two gaps between them, whatever their order, and each gap costs the one
    // second that is set at start. The text file is counted like the pictures.
    EXPECT_EQ(Count("wait 1000"), 2);
    // Only a.jpg starts a transition. c.png is a valid picture file, yet it is passed over like
    // the text file.
    ASSERT_EQ(Count("start"), 1);
    EXPECT_TRUE(std::find(log_.begin(), log_.end(), "start Showing a.jpg") != log_.end());
    EXPECT_TRUE(Exists("mixed/ImageUrl.txt"));
    EXPECT_EQ(form_->StatusText(), "End");
}

TEST_F(ReviewPage, SpecialFilesAreNoEmptyFilesAndAreNeverOpened)
{
    // Named as pictures, so that only their kind keeps the loader from
    // opening them; a FIFO opened for reading would hold the show until a
    // writer came.
    Folder("specials");
    Picture("specials/a.jpg", 16);
    ASSERT_TRUE(MakeFifo(Base("specials/pipe.jpg")));
    ASSERT_TRUE(MakeSocket(Base("specials/socket.bmp")));
    const bool device = MakeDeviceNode(Base("specials/device.jpg"));
    ShowReviewPage();

    ClickFolder("specials");

    // Each costs its interval, as any entry that is no picture does.
    EXPECT_EQ(Count("wait 1000"), device ? 3 : 2);
    EXPECT_EQ(Count("start"), 1);
    for (const char* kept : {"specials/pipe.jpg", "specials/socket.bmp", "specials/a.jpg"})
        EXPECT_TRUE(Exists(kept)) << kept;
    if (!device)
        GTEST_SKIP() << "no device node could be made here; the FIFO and the socket were checked";
    EXPECT_TRUE(Exists("specials/device.jpg"));
}

TEST_F(ReviewPage, StyleChangePerPicture)
{
    // Mode 0 moves one entry on before the first picture: index 5 becomes 6, which is style 7.
    // From the last index, 170, it wraps to 0, style 1, and from -1 it also arrives at 0. Mode 2
    // leaves the index alone, so 99 gives style 100.
    struct Case {
        const char* what;
        int mode;           // rgStyleControl item
        int selectedIndex;  // cbStyle entry selected before the show
        int expectedStyle;  // style of the first picture
    } cases[] = {
        {"sequentially after the last", 0, 170, 1},
        {"sequentially with nothing selected", 0, -1, 1},
        {"sequentially in the middle", 0, 5, 7},
        {"disabled", 2, 3, 4},
        {"disabled elsewhere", 2, 99, 100},
    };
    Folder("one");
    Picture("one/a.jpg", 16);
    ShowReviewPage();
    QRadioButton* modes[] = {form_->rgStyleControlItem0, form_->rgStyleControlItem1, form_->rgStyleControlItem2};
    for (const Case& c : cases) {
        // All cases share one window, so the style recorded by the previous show has to go first.
        styles_.clear();
        modes[c.mode]->setChecked(true);
        // Set before the click, because the show takes its starting point from the list.
        form_->cbStyle->setCurrentIndex(c.selectedIndex);
        ClickFolder("one");
        ASSERT_EQ(styles_.size(), 1u) << c.what;
        EXPECT_EQ(styles_[0], c.expectedStyle) << c.what;
        // The list follows the style in use, so the user sees which one is running.
        EXPECT_EQ(form_->cbStyle->currentIndex(), c.expectedStyle - 1) << c.what;
    }
}

TEST_F(ReviewPage, DisabledKeepsTheSelectedStyleForEveryPicture)
{
    Folder("two");
    Picture("two/a.jpg", 16);
    Picture("two/b.jpg", 24);
    ShowReviewPage();
    // An interval of 0 is still a wait: the log gets "wait 0" once, between the two pictures.
    form_->TrackBar1->setValue(0);
    form_->rgStyleControlItem2->setChecked(true);
    ClickFolder("two");
    EXPECT_EQ(styles_, (std::vector<int>{4, 4}));
    EXPECT_EQ(Count("wait 0"), 1);
}

TEST_F(ReviewPage, RandomlyDrawsTheStyleFromTheSharedGenerator)
{
    Folder("one");
    Picture("one/a.jpg", 16);
    ShowReviewPage();
    ASSERT_TRUE(form_->rgStyleControlItem1->isChecked());  // the setting at start
    // Seeding comes right before the click so that nothing else draws in between. The folder holds
    // one picture, so the show makes one draw.
    SetRandSeed(0x12345678u);
    // The seed is advanced once and then scaled to 0 to 170. That number is the list index, and
    // the style is one higher.
    const std::int32_t expected = DrawBelow(NextSeed(0x12345678u), 171);
    ClickFolder("one");
    ASSERT_EQ(styles_.size(), 1u);
    EXPECT_EQ(styles_[0], expected + 1);
    EXPECT_EQ(form_->cbStyle->currentIndex(), expected);
}

TEST_F(ReviewPage, StopDuringATransitionEndsTheShowAfterTheNextPictureStarted)
{
    Folder("three");
    Picture("three/a.jpg", 16);
    Picture("three/b.jpg", 20);
    Picture("three/c.jpg", 24);
    ShowReviewPage();
    // Slower than the fixture's 5 and 25, so that the first transition is still running when the
    // stop arrives. busyAtStop proves that it was.
    form_->TransitionView2->SetDelay(20);
    form_->TransitionView2->SetStep(5);
    bool busyAtStop = false;
    bool armed = true;
    onStart_ = [&] {
        // True for the first start only; the second start must not press the button again.
        if (!std::exchange(armed, false))
            return;
        // The click is queued and not made here, so it arrives from the event loop after the start
        // hook has returned, with the transition under way. The captured locals are still alive
        // then, because ClickFolder returns only after the show.
        QTimer::singleShot(0, form_.get(), [&] {
            busyAtStop = form_->TransitionView2->Busy();
            form_->BitBtn2->click();
        });
    };
    ClickFolder("three");
    EXPECT_TRUE(busyAtStop);
    // The stop does not cut the sequence at once: first start, stop, one wait, second start, end.
    // The third picture is never reached.
    EXPECT_EQ(Count("start"), 2);
    EXPECT_EQ(Count("wait"), 1);
    EXPECT_EQ(form_->StatusText(), "End");
}

TEST_F(ReviewPage, FolderDeletedBehindTheShowsBackEndsItQuietly)
{
    Folder("going");
    Picture("going/a.jpg", 16);
    Picture("going/b.jpg", 20);
    Picture("going/c.bmp", 24);
    Picture("going/d.jpg", 28);
    ShowReviewPage();
    form_->TransitionView2->SetDelay(10);
    form_->TransitionView2->SetStep(10);
    // Another program removes the folder while the first transition runs.
    int shownWidth = 0;
    bool busyAfterDelete = false;
    onStart_ = [&] {
        // shownWidth also serves as the flag for the first start, since no picture here has width
        // 0.
        if (shownWidth != 0)
            return;
        shownWidth = form_->TransitionView2->Picture().Width();
        EXPECT_TRUE(QDir(Base("going")).removeRecursively());
        // Removing the file does not disturb the transition, which works on the picture already
        // loaded.
        busyAfterDelete = form_->TransitionView2->Busy();
    };
    ClickFolder("going");

    EXPECT_TRUE(busyAfterDelete);
    EXPECT_FALSE(Exists("going"));
    // The walk was read at its start: every later entry still costs its
    // interval, then fails to load and is passed over.
    EXPECT_EQ(Count("start"), 1);
    // Four entries give three gaps, although three of the four can no longer be loaded.
    EXPECT_EQ(Count("wait 1000"), 3);
    EXPECT_EQ(form_->StatusText(), "End");
    // A failed load leaves the last good picture on view.
    EXPECT_EQ(form_->TransitionView2->Picture().Width(), shownWidth);
    // Only the folder part is checked, because directory order decides which entry comes last.
    EXPECT_TRUE(form_->CurrentPicture().startsWith(Base("going/")));
    ShowReviewPage();
    EXPECT_FALSE(ListedFolders().contains("going"));
}

TEST_F(ReviewPage, DeleteTakesAPausePerLevelAndLeavesLinkTargetsAlone)
{
    Folder("outside");
    File("outside/target.jpg", "target");
    Folder("doomed/level1/level2");
    Picture("doomed/a.jpg", 16);
    File("doomed/level1/b.txt", "b");
    File("doomed/level1/level2/c.txt", "c");
    ASSERT_EQ(symlink(QFile::encodeName(Base("outside/target.jpg")).constData(),
                      QFile::encodeName(Base("doomed/level1/link.jpg")).constData()),
              0);
    Folder("kept");
    ShowReviewPage();
    SelectFolder("doomed");

    BoxAnswer answer([](QMessageBox* box) { ClickButton(box, QMessageBox::Yes); });
    form_->ActionDelete->trigger();

    ASSERT_TRUE(answer.answered);
    EXPECT_EQ(answer.title, "Confirm");
    EXPECT_EQ(answer.text, "Are you sure?");
    EXPECT_EQ(answer.icon, QMessageBox::Question);
    EXPECT_EQ(answer.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(log_, (TLog{"wait 1000", "wait 1000", "wait 1000"}));
    EXPECT_FALSE(Exists("doomed"));
    EXPECT_TRUE(Exists("outside/target.jpg"));
    EXPECT_EQ(ListedFolders(), InDirectoryOrder(program_.path(), {"kept", "outside"}));
    EXPECT_FALSE(ListedFolders().contains("doomed"));
    EXPECT_TRUE(ListedFolders().contains("kept"));
}

TEST_F(ReviewPage, ListedFolderSwappedForALinkIsNotDeletedThroughIt)
{
    Folder("outside");
    File("outside/target.jpg", "target");
    Folder("swapped");
    ShowReviewPage();
    SelectFolder("swapped");
    // rmdir removes only empty folders, so nothing is put into this one. The page is not shown
    // again, so the list still holds the name when the link takes its place.
    ASSERT_TRUE(QDir().rmdir(Base("swapped")));
    ASSERT_EQ(symlink(QFile::encodeName(Base("outside")).constData(), QFile::encodeName(Base("swapped")).constData()),
              0);

    BoxAnswer answer([](QMessageBox* box) { ClickButton(box, QMessageBox::Yes); });
    form_->ActionDelete->trigger();

    ASSERT_TRUE(answer.answered);
    // Not even the first pause was made, so the delete gave up before it entered any level.
    EXPECT_TRUE(log_.empty());
    EXPECT_TRUE(Exists("outside/target.jpg"));
    // Exists does not follow links, so this says that the link itself is still there.
    EXPECT_TRUE(Exists("swapped"));
}

TEST_F(ReviewPage, AnythingButYesLeavesTheFolderUntouched)
{
    // With only Yes and No in the box, Qt treats No as the escape button, so the key and the close
    // button should end like a click on No.
    struct Case {
        const char* what;
        std::function<void(QMessageBox*)> answer;
    } cases[] = {
        {"No", [](QMessageBox* box) { ClickButton(box, QMessageBox::No); }},
        {"Esc", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }},
        {"close button", [](QMessageBox* box) { box->close(); }},
    };
    Folder("precious");
    Picture("precious/a.jpg", 16);
    ShowReviewPage();
    for (const Case& c : cases) {
        SelectFolder("precious");
        BoxAnswer answer(c.answer);
        form_->ActionDelete->trigger();
        EXPECT_TRUE(answer.answered) << c.what;
        EXPECT_TRUE(Exists("precious/a.jpg")) << c.what;
        // The log is not cleared between cases; it has to stay empty through all three.
        EXPECT_TRUE(log_.empty()) << c.what;
        EXPECT_TRUE(ListedFolders().contains("precious")) << c.what;
    }
}

TEST_F(ReviewPage, ProgressFollowsTheTransitionWhileStopAndDeleteArePressedMidway)
{
    Folder("victim");
    Picture("victim/a.jpg", 16);
    Picture("victim/b.jpg", 20);
    Picture("victim/c.jpg", 24);
    ShowReviewPage();
    // With an interval of 0 the show logs "wait 0", so every "wait 1000" below comes from the
    // delete.
    form_->TrackBar1->setValue(0);
    form_->TransitionView2->SetDelay(20);
    form_->TransitionView2->SetStep(5);
    std::vector<int> progress;
    QObject::connect(form_->tbProgress, &QSlider::valueChanged, [&](int value) { progress.push_back(value); });
    bool busyAtDelete = false;
    // Starts as true so that the check below fails if no pause is ever made.
    bool busyAtFirstPause = true;
    // Replaces the fixture's hook and keeps its logging. The line is pushed before counting, so a
    // count of 1 means the first pause of the delete.
    form_->QuietWait = [&](int ms) {
        log_.push_back("wait " + std::to_string(ms));
        if (ms == 1000 && Count("wait 1000") == 1)
            busyAtFirstPause = form_->TransitionView2->Busy();
    };
    // Held outside the timer's function, so that its findings can still be read after the show.
    std::unique_ptr<BoxAnswer> answer;
    bool armed = true;
    onStart_ = [&] {
        if (!std::exchange(armed, false))
            return;
        // The 60 ms let the transition get partly through before stop and delete are pressed.
        QTimer::singleShot(60, form_.get(), [&] {
            form_->BitBtn2->click();
            // Read before the delete is triggered, because the trigger returns only when the
            // delete is over.
            busyAtDelete = form_->TransitionView2->Busy();
            answer = std::make_unique<BoxAnswer>([](QMessageBox* box) { ClickButton(box, QMessageBox::Yes); });
            form_->ActionDelete->trigger();
        });
    };
    ClickFolder("victim");

    EXPECT_TRUE(busyAtDelete);
    // The delete let the running transition finish before its first pause.
    EXPECT_FALSE(busyAtFirstPause);
    ASSERT_TRUE(answer && answer->answered);
    EXPECT_FALSE(Exists("victim"));
    // The delete ran inside the show; the show then went on to its next
    // entry (gone by now, so skipped) and saw the stop request only after a
    // start that never came.
    EXPECT_EQ(Count("start"), 1);
    EXPECT_EQ(form_->StatusText(), "End");
    ASSERT_FALSE(progress.empty());
    // The transition ran to its end despite both commands. As only one was started, the values
    // never fall back, which the loop checks pair by pair.
    EXPECT_EQ(progress.back(), 100);
    for (std::size_t i = 1; i < progress.size(); ++i)
        EXPECT_GE(progress[i], progress[i - 1]);
}

using testing_support::OpenRecorder;

TEST_F(ReviewPage, OpenCommandsHandTheFolderAndTheLastEntryToTheDesktop)
{
    Folder("blue sky");
    Picture("blue sky/a.jpg", 16);
    ShowReviewPage();
    OpenRecorder opened;

    form_->ActionOpen->trigger();  // nothing selected
    // The handler is called directly, without a mouse event. With no picture shown yet it must
    // open nothing.
    form_->TransitionView2->OnDblClick()(form_->TransitionView2);  // no show yet: empty path
    EXPECT_TRUE(opened.urls.isEmpty());

    SelectFolder("blue sky");
    // The button opens the selected folder; no show is needed for that.
    form_->BitBtn3->click();
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0].toLocalFile(), Base("blue sky"));

    ClickFolder("blue sky");
    QTest::mouseDClick(form_->TransitionView2, Qt::LeftButton);
    ASSERT_EQ(opened.urls.size(), 2);
    // The last entry that the walk reached, whatever the listing order.
    const std::vector<TFolderEntry> entries = ReadFolderEntries(Base("blue sky"));
    EXPECT_EQ(opened.urls[1].toLocalFile(), Base("blue sky/") + entries.back().name);
}

