/*
 * Builds the main window and compares its components, texts, sizes, links and settings with fixed
 * expected values. The fixture makes a new window for each test, so a changed control cannot
 * affect the next one. Controls are reached through the window's own pointers or by object name,
 * which makes the names part of what is tested. A test calls show() only where layout, page
 * filling, position or focus must have settled before it reads them.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSlider>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

#include "main_window/form_main.h"
#include "tests/main_window/window_fixture.h"

namespace {

using namespace window_testing;

class FormMainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs an application object before the first widget is built, so this call stays
        // ahead of the window.
        Application();
        form = std::make_unique<TFormMain>(folder.ProgramFile());
    }

    // Searches the whole tree below the window, not only direct children. The result is null when
    // no object has both the name and the type T; RadioItems counts on that, while the tests that
    // dereference the result at once need the name to exist.
    template <class T>
    T* Find(const char* name) const
    {
        return form->findChild<T*>(QString::fromLatin1(name));
    }

    QStringList Items(const QComboBox* box) const
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }

    // The radio buttons of a radio group in their order, and the checked one.
    QStringList RadioItems(const char* group) const
    {
        QStringList items;
        // Buttons are looked up as group name, "Item" and a number from 0, such as
        // RadioGroupSafeSearchItem0. The first missing number ends the list, so a gap in the
        // numbering would hide the buttons after it.
        for (int i = 0;; ++i) {
            auto* item = Find<QRadioButton>((std::string(group) + "Item" + std::to_string(i)).c_str());
            if (item == nullptr)
                return items;
            // The mark lets one list comparison check texts, order and selection together: a
            // checked "Randomly" becomes "Randomly *".
            items << item->text() + (item->isChecked() ? QStringLiteral(" *") : QString());
        }
    }

    // Declared before the window, so it is destroyed after it and the program folder outlives the
    // form.
    TProgramFolder folder;
    std::unique_ptr<TFormMain> form;
};

TEST_F(FormMainTest, HoldsEveryComponentByNameAndKind)
{
    // Pairs of object name and class name. A class derived from the one named passes too, because
    // inherits() accepts any base class.
    const std::pair<const char*, const char*> components[] = {
        {"FormMain", "QMainWindow"}, {"StatusBar1", "QStatusBar"}, {"PageControl1", "QTabWidget"},
        {"TabSheet1", "QWidget"}, {"TabSheet2", "QWidget"}, {"Panel1", "QFrame"},
        {"LabeledEditKeyWords", "QLineEdit"}, {"Label1", "QLabel"}, {"ComboBoxSize", "QComboBox"},
        {"RadioGroupSafeSearch", "QGroupBox"}, {"BitBtnSearch", "QPushButton"}, {"BitBtn1", "QPushButton"},
        {"Memo1", "QPlainTextEdit"}, {"Splitter1", "QSplitter"}, {"TransitionView1", "TTransitionView"},
        {"ProgressBar1", "QProgressBar"}, {"Panel2", "QFrame"}, {"ScrollBox1", "QScrollArea"},
        {"ListBox1", "QListWidget"}, {"Splitter2", "QSplitter"}, {"Panel3", "QFrame"}, {"Panel4", "QFrame"},
        {"lblStyle", "QLabel"}, {"cbStyle", "QComboBox"}, {"rgStyleControl", "QGroupBox"},
        {"BitBtn2", "QPushButton"}, {"Label2", "QLabel"}, {"TrackBar1", "QSlider"},
        {"lblDisplayIntervalValue", "QLabel"}, {"BitBtn3", "QPushButton"}, {"Panel5", "QFrame"},
        {"TransitionView2", "TTransitionView"}, {"tbProgress", "QSlider"}, {"PopupMenu1", "QMenu"},
        {"ActionList1", "QActionGroup"}, {"ActionSearch1", "QAction"}, {"ActionStop", "QAction"},
        {"ActionOpen", "QAction"}, {"ActionDelete", "QAction"}, {"ActionOpen1", "QAction"},
        {"Delete1", "QAction"},
    };
    for (const auto& [name, kind] : components) {
        // findChild looks only at descendants and would never return the window itself, so the
        // window's own row is taken from the pointer.
        const QObject* component = QString::fromLatin1(name) == QLatin1String("FormMain")
                                       ? form.get()
                                       : form->findChild<QObject*>(QString::fromLatin1(name));
        // Stops the test here, because the next line dereferences the pointer.
        ASSERT_NE(component, nullptr) << name;
        EXPECT_TRUE(component->inherits(kind)) << name << " is a " << component->metaObject()->className();
    }
    EXPECT_EQ(form->objectName(), QStringLiteral("FormMain"));
    // The two picture show controls sit on their pages.
    EXPECT_TRUE(form->TabSheet1->isAncestorOf(form->TransitionView1));
    // isAncestorOf holds at any depth, so containers may be put in between without breaking these
    // checks.
    EXPECT_TRUE(form->Panel5->isAncestorOf(form->TransitionView2));
    EXPECT_TRUE(form->ScrollBox1->isAncestorOf(form->ListBox1));
    EXPECT_TRUE(form->Panel1->isAncestorOf(form->LabeledEditKeyWords));
    EXPECT_TRUE(form->Panel4->isAncestorOf(form->TrackBar1));
}

TEST_F(FormMainTest, SearchPageControlsHoldTheirDesignSettings)
{
    EXPECT_EQ(Find<QLabel>("LabeledEditKeyWordsLabel")->text(), "Find");
    EXPECT_EQ(Find<QLabel>("LabeledEditKeyWordsLabel")->buddy(), form->LabeledEditKeyWords);
    EXPECT_EQ(form->LabeledEditKeyWords->text(), "");
    EXPECT_EQ(form->Label1->text(), "Size");
    EXPECT_FALSE(form->ComboBoxSize->isEditable());
    EXPECT_EQ(Items(form->ComboBoxSize), QStringList({"any size", "small", "medium", "large", "extra large"}));
    EXPECT_EQ(form->ComboBoxSize->currentIndex(), 0);
    EXPECT_EQ(form->RadioGroupSafeSearch->title(), "SafeSearch");
    EXPECT_EQ(RadioItems("RadioGroupSafeSearch"),
              QStringList({"No filtering", "Use moderate filtering *", "Use strict filtering"}));
    EXPECT_EQ(form->BitBtnSearch->text(), "&Search");
    EXPECT_EQ(form->BitBtn1->text(), "S&top");
    EXPECT_TRUE(form->Memo1->isReadOnly());
    EXPECT_EQ(form->Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(form->Memo1->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(form->Memo1->toolTip(), "Image Url");
    EXPECT_EQ(form->Panel1->frameShape(), QFrame::NoFrame);
    // Equal maximum and minimum heights pin the panel at 97 pixels, whatever the window's height.
    EXPECT_EQ(form->Panel1->maximumHeight(), 97);
    EXPECT_EQ(form->Panel1->minimumHeight(), 97);
    EXPECT_EQ(form->ProgressBar1->maximumHeight(), 17);
    EXPECT_EQ(form->ProgressBar1->value(), 0);
    EXPECT_EQ(form->Splitter1->widget(0), form->Memo1);
    EXPECT_EQ(form->Splitter1->widget(1), form->TransitionView1);
    // A splitter shares out its room when it is laid out, so the pane size is read only after the
    // window is on the screen.
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // value(0) gives 0 for an empty list, so a splitter without panes fails the check instead of
    // reading out of range.
    EXPECT_EQ(form->Splitter1->sizes().value(0), 182);
}

TEST_F(FormMainTest, ReviewPageControlsHoldTheirDesignSettings)
{
    EXPECT_EQ(form->PageControl1->count(), 2);
    EXPECT_EQ(form->PageControl1->tabText(0), "Search");
    EXPECT_EQ(form->PageControl1->tabText(1), "Review");
    EXPECT_EQ(form->PageControl1->widget(1), form->TabSheet2);
    EXPECT_EQ(form->Splitter2->widget(0), form->Panel2);
    form->show();
    // The page must be the current one: a hidden page has no settled splitter sizes, and the style
    // list checked below is filled when the page shows.
    form->PageControl1->setCurrentWidget(form->TabSheet2);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(form->Splitter2->sizes().value(0), 149);
    EXPECT_EQ(form->ListBox1->toolTip(), "Click for slide show");
    EXPECT_EQ(form->ListBox1->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(form->ListBox1->isSortingEnabled());
    // With this policy the list emits a signal on a right click instead of opening a menu itself.
    EXPECT_EQ(form->ListBox1->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_EQ(form->ListBox1->count(), 0);
    EXPECT_EQ(form->Panel4->maximumHeight(), 88);
    EXPECT_EQ(form->lblStyle->text(), "Style:");
    EXPECT_TRUE(form->cbStyle->isEditable());
    EXPECT_EQ(form->cbStyle->count(), 171);  // filled each time the page shows
    // The blanks at both ends belong to the title.
    EXPECT_EQ(form->rgStyleControl->title(), " Auto Style Change ");
    EXPECT_EQ(RadioItems("rgStyleControl"), QStringList({"Sequentially", "Randomly *", "Disabled"}));
    EXPECT_EQ(form->BitBtn2->text(), "S&top");
    EXPECT_EQ(form->BitBtn3->text(), "&Directory");
    EXPECT_EQ(form->Label2->text(), "Display Interval:");
    EXPECT_EQ(form->TrackBar1->minimum(), 0);
    EXPECT_EQ(form->TrackBar1->maximum(), 30);
    EXPECT_EQ(form->TrackBar1->value(), 1);
    EXPECT_NE(form->TrackBar1->tickPosition(), QSlider::NoTicks);
    // alignment() is a set of flags; masking it tests the horizontal part and leaves the vertical
    // one open.
    EXPECT_TRUE(form->lblDisplayIntervalValue->alignment() & Qt::AlignRight);
    EXPECT_EQ(form->TransitionView2->toolTip(), "Double click for open the Image");
    EXPECT_EQ(form->tbProgress->minimum(), 0);
    EXPECT_EQ(form->tbProgress->maximum(), 100);
    EXPECT_EQ(form->tbProgress->maximumHeight(), 33);
    EXPECT_NE(form->tbProgress->tickPosition(), QSlider::NoTicks);
}

TEST_F(FormMainTest, PictureShowControlsHoldTheirDesignSettings)
{
    const TTransitionView& search = *form->TransitionView1;
    EXPECT_TRUE(search.Center());
    EXPECT_TRUE(search.Stretch());
    EXPECT_TRUE(search.Proportional());
    EXPECT_EQ(search.FrameWidth(), 1);
    EXPECT_EQ(search.Color(), QColor(Qt::black));
    EXPECT_EQ(search.Delay(), 30);
    EXPECT_FALSE(search.Threaded());
    EXPECT_EQ(search.Style(), 51);
    EXPECT_EQ(search.Step(), 4);
    EXPECT_FALSE(search.ExactTiming());

    const TTransitionView& review = *form->TransitionView2;
    EXPECT_TRUE(review.Center());
    EXPECT_TRUE(review.Proportional());
    EXPECT_TRUE(review.ExactTiming());
    EXPECT_FALSE(review.Stretch());
    EXPECT_EQ(review.FrameWidth(), 1);
    EXPECT_EQ(review.Style(), 4);
    EXPECT_TRUE(review.Threaded());
    EXPECT_EQ(review.Delay(), 40);
    EXPECT_EQ(review.Step(), 4);
    // Compared with the panel's palette rather than a fixed colour, so the check holds under any
    // desktop theme.
    EXPECT_EQ(review.Color(), form->Panel5->palette().color(QPalette::Window));

    // The same fine light beige tile, drawn tiled, behind both.
    for (const TTransitionView* view : {&search, &review}) {
        EXPECT_EQ(view->BgMode(), TCustomTransitionView::bmTiled);
        const TBitmap* tile = view->BgPicture().Graphic();
        ASSERT_NE(tile, nullptr);
        ASSERT_EQ(tile->Width(), 54);
        ASSERT_EQ(tile->Height(), 44);
        // Sums for the mean of each channel over 54 x 44 = 2376 pixels. The largest possible sum
        // is 2376 x 255 = 605880, which fits a long.
        long red = 0, green = 0, blue = 0;
        // Each starts at the opposite end of the range, so the first pixel replaces both.
        int lightest = 0, darkest = 255;
        for (int y = 0; y < 44; ++y)
            for (int x = 0; x < 54; ++x) {
                // Red is in bits 16 to 23, green in 8 to 15, blue in the lowest 8: 0xE8E2DB would
                // give 232, 226 and 219.
                const TColorRef c = tile->Pixel(x, y);
                red += (c >> 16) & 0xFF;
                green += (c >> 8) & 0xFF;
                blue += c & 0xFF;
                // Green alone stands for the brightness of a pixel.
                lightest = std::max<int>(lightest, (c >> 8) & 0xFF);
                darkest = std::min<int>(darkest, (c >> 8) & 0xFF);
            }
        // The 54.0 makes this a floating-point division. A red sum of 551232 gives 232; means from
        // 229 to 235 pass.
        EXPECT_NEAR(red / (54.0 * 44), 232, 3);
        EXPECT_NEAR(green / (54.0 * 44), 226, 3);
        EXPECT_NEAR(blue / (54.0 * 44), 219, 3);
        EXPECT_GT(lightest - darkest, 4);  // a texture, not a flat colour
        // Together with the line above, the spread must lie between 5 and 39.
        EXPECT_LT(lightest - darkest, 40);
    }
}

TEST_F(FormMainTest, ActionsButtonsAndMenuAreLinked)
{
    EXPECT_EQ(form->ActionSearch1->text(), "&Search");
    EXPECT_EQ(form->ActionStop->text(), "S&top");
    EXPECT_EQ(form->ActionOpen->text(), "Open the Directory");
    EXPECT_EQ(form->ActionDelete->text(), "Delete");
    const QList<QAction*> listed = form->ActionList1->actions();
    // The lists are compared with their order, so a moved action fails as well as a missing one.
    EXPECT_EQ(listed, QList<QAction*>({form->ActionSearch1, form->ActionStop, form->ActionOpen, form->ActionDelete}));
    for (QAction* action : listed) {
        EXPECT_TRUE(action->isEnabled());
        // The "&" in a text is only a mnemonic and does not count as a shortcut.
        EXPECT_TRUE(action->shortcut().isEmpty());
    }
    EXPECT_EQ(form->PopupMenu1->actions(), QList<QAction*>({form->ActionOpen1, form->Delete1}));
    EXPECT_EQ(form->ActionOpen1->text(), "Open the Directory");
    EXPECT_EQ(form->Delete1->text(), "Delete");

    // Exactly one of button and menuItem is set in a row; the other is null and tells the loop
    // which way to start the action.
    struct Link { QAbstractButton* button; QAction* menuItem; QAction* action; };
    const Link links[] = {
        {form->BitBtnSearch, nullptr, form->ActionSearch1}, {form->BitBtn1, nullptr, form->ActionStop},
        {form->BitBtn2, nullptr, form->ActionStop}, {form->BitBtn3, nullptr, form->ActionOpen},
        {nullptr, form->ActionOpen1, form->ActionOpen}, {nullptr, form->Delete1, form->ActionDelete},
    };
    TMessageBoxWatcher boxes;  // the delete command asks first; any answer but Yes keeps everything
    for (const Link& link : links) {
        // A new spy for each row starts its count at zero. That matters for ActionStop and
        // ActionOpen, which two rows each lead to.
        QSignalSpy ran(link.action, &QAction::triggered);
        if (link.button)
            link.button->click();
        else
            link.menuItem->trigger();
        // 0 would mean that the control is not linked to the action, 2 that one click runs it
        // twice.
        EXPECT_EQ(ran.count(), 1) << link.action->objectName().toStdString();
    }
    for (QPushButton* button : {form->BitBtnSearch, form->BitBtn1, form->BitBtn2, form->BitBtn3})
        EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
    EXPECT_EQ(form->BitBtnSearch->iconSize(), QSize(21, 21));
    EXPECT_EQ(form->BitBtn1->iconSize(), QSize(15, 15));
    EXPECT_EQ(form->BitBtn3->iconSize(), QSize(16, 14));
}

TEST_F(FormMainTest, HttpClientAndAntiFreezeHoldTheirSettings)
{
    const THttpClient& http = form->IdHTTP1;
    // In milliseconds, so two minutes.
    EXPECT_EQ(http.ReadTimeout, 120000);
    EXPECT_TRUE(http.HandleRedirects);
    // The first request is not counted: an address that redirects to itself is asked for 16 times.
    EXPECT_EQ(http.RedirectMaximum, 15);
    EXPECT_EQ(http.Accept, "text/html, */*");
    EXPECT_EQ(http.ContentType, "text/html");
    EXPECT_EQ(http.UserAgent, "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(http.MaxLineLength, 16384);
    // Compares addresses: the client must use this window's own object, not another with equal
    // settings.
    EXPECT_EQ(http.AntiFreeze, &form->IdAntiFreeze1);
    EXPECT_TRUE(form->IdAntiFreeze1.Active);
    EXPECT_EQ(form->IdAntiFreeze1.IdleTimeOut, 250);
}

TEST_F(FormMainTest, StartsCentredWithVersionSearchPageAndFocusInTheKeywords)
{
    EXPECT_EQ(form->windowTitle(), "Vistagrab Ver1.0.0.0");
    // Read before show(), since a window manager may resize a window once it is on the screen.
    EXPECT_EQ(form->size(), QSize(812, 500));
    // The path ends in a slash, so a name can be appended directly.
    EXPECT_EQ(form->BaseDir(), folder.dir.path() + "/");
    EXPECT_EQ(form->StatusBar1Panel0->width(), 500);
    EXPECT_EQ(form->StatusText(), "");
    EXPECT_EQ(form->StatusBar1Panel1->text(), "");
    // Passes when there is no menu bar at all as well as when there is a hidden one.
    EXPECT_FALSE(form->menuWidget() != nullptr && form->menuWidget()->isVisible());

    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // focusWidget() is null while no window of the application is active, so the focus check has
    // to wait for activation.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet1);
    EXPECT_EQ(QApplication::focusWidget(), form->LabeledEditKeyWords);
    // Centred up to the width of the window's frame.
    const QRect screen = form->screen()->availableGeometry();
    EXPECT_LE(std::abs(form->frameGeometry().center().x() - screen.center().x()), 3);
    EXPECT_LE(std::abs(form->frameGeometry().center().y() - screen.center().y()), 3);
    // Nothing in the fixture sets FormMain, yet it must point at the window just built.
    EXPECT_EQ(FormMain, form.get());
}

}  // namespace
