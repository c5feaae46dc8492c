// The window used from the keyboard: a folder picked with the keys starts
// its show as a click does, Tab walks each page in reading order, and the
// two lists show when they hold the focus.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <memory>
#include <vector>

#include "main_window/form_main.h"
#include "tests/main_window/window_fixture.h"

namespace {

using namespace window_testing;

std::string Text(const QStringList& names) { return names.join(QStringLiteral(", ")).toStdString(); }

class FormMainKeyboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application();
        form = std::make_unique<TFormMain>(folder.ProgramFile());
        form->QuietWait = [](int) {};
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Keyword folders that each hold one file that is no picture, so that
    // a show of one ends at once and leaves that file as the last entry.
    void MakeFolders(const QStringList& names)
    {
        for (const QString& name : names) {
            ASSERT_TRUE(QDir().mkpath(folder.Path(name)));
            QFile note(folder.Path(name + QStringLiteral("/note.txt")));
            ASSERT_TRUE(note.open(QIODevice::WriteOnly));
            note.write("no picture");
        }
    }

    // The folders whose shows ran, in order, while it lives.
    std::unique_ptr<QObject> RecordShows(QStringList* shown)
    {
        auto recorder = std::make_unique<QObject>();
        QObject::connect(form.get(), &TFormMain::StatusChanged, recorder.get(), [this, shown](const QString& text) {
            if (text == QStringLiteral("End"))
                shown->append(form->CurrentPicture().mid(form->BaseDir().size()).section(u'/', 0, 0));
        });
        return recorder;
    }

    void ShowReviewPage()
    {
        form->PageControl1->setCurrentWidget(form->TabSheet2);
        QCoreApplication::processEvents();
    }

    // The control that holds the focus, named as the form names it: an
    // editable combo box's inner field counts as the box.
    QString FocusName() const
    {
        for (QWidget* w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget()) {
            if (w == form->PageControl1->tabBar())
                return QStringLiteral("(tabs)");
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QStringLiteral("qt_")))
                return w->objectName();
        }
        return QStringLiteral("(none)");
    }

    TProgramFolder folder;
    std::unique_ptr<TFormMain> form;
};

TEST_F(FormMainKeyboard, EachChangeOfTheSelectedFolderMadeWithTheKeysStartsItsShow)
{
    MakeFolders({QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma")});
    ShowReviewPage();
    ASSERT_EQ(form->ListBox1->count(), 3);

    // Rows of the list in the order the file system gave them. The list
    // takes the focus with its first row highlighted, not selected.
    struct Case {
        const char* what;
        std::vector<Qt::Key> keys;
        std::vector<int> shownRows;
    };
    const Case cases[] = {
        {"Down", {Qt::Key_Down}, {1}},
        {"Down twice", {Qt::Key_Down, Qt::Key_Down}, {1, 2}},
        {"Space on the highlighted row", {Qt::Key_Space}, {0}},
        {"Enter on the highlighted row", {Qt::Key_Return}, {0}},
        {"Enter on the selected row changes nothing", {Qt::Key_Space, Qt::Key_Return}, {0}},
        {"End, then Down past the end", {Qt::Key_End, Qt::Key_Down}, {2}},
        {"End, then Home", {Qt::Key_End, Qt::Key_Home}, {2, 0}},
        {"Page Down", {Qt::Key_PageDown}, {2}},
        {"Up on the first row", {Qt::Key_Up}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form->TabSheet2Show(form->TabSheet2);  // a fresh list: nothing selected
        form->PageControl1->setFocus();
        form->ListBox1->setFocus(Qt::TabFocusReason);
        QStringList shown;
        const auto recorder = RecordShows(&shown);
        for (Qt::Key key : c.keys)
            QTest::keyClick(form->ListBox1, key);
        QStringList expected;
        for (int row : c.shownRows)
            expected << form->ListBox1->item(row)->text();
        EXPECT_EQ(Text(shown), Text(expected));
    }

    // A typed letter selects the folder it begins. Keys that come within
    // the list's typing interval of earlier ones extend the text searched
    // for, so the letter comes after a pause, as a user's would.
    QTest::qWait(QApplication::keyboardInputInterval() + 100);
    form->TabSheet2Show(form->TabSheet2);
    form->ListBox1->setFocus(Qt::TabFocusReason);
    QStringList shown;
    const auto recorder = RecordShows(&shown);
    QTest::keyClicks(form->ListBox1, QStringLiteral("g"));
    EXPECT_EQ(Text(shown), "gamma");
}

TEST_F(FormMainKeyboard, SelectionsTheProgramMakesStartNoShowAndClicksStillDo)
{
    MakeFolders({QStringLiteral("alpha"), QStringLiteral("beta")});
    ShowReviewPage();
    QStringList shown;
    const auto recorder = RecordShows(&shown);
    form->ListBox1->setCurrentRow(1);
    form->ListBox1->setCurrentItem(form->ListBox1->item(0));
    form->ListBox1->clearSelection();
    form->TabSheet2Show(form->TabSheet2);
    EXPECT_EQ(Text(shown), "");

    // A click on an entry, the selected one again too, is a pick each time.
    const QListWidgetItem* item = form->ListBox1->item(1);
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(form->ListBox1->viewport(), Qt::LeftButton, {},
                          form->ListBox1->visualItemRect(item).center());
    EXPECT_EQ(Text(shown), Text({item->text(), item->text()}));
}

TEST_F(FormMainKeyboard, TabWalksEachPageInReadingOrderEnteringARadioGroupOnItsCheckedItem)
{
    struct Case {
        const char* what;
        QWidget* page;
        QRadioButton* clicked;  // checked with the mouse first, or none
        QStringList order;      // from the page's first control round to it again
    };
    const Case cases[] = {
        {"Search page at start", form->TabSheet1, nullptr,
         {"LabeledEditKeyWords", "ComboBoxSize", "RadioGroupSafeSearchItem1", "BitBtnSearch", "BitBtn1", "Memo1",
          "(tabs)", "LabeledEditKeyWords"}},
        {"Search page after a mouse pick", form->TabSheet1, form->RadioGroupSafeSearchItem0,
         {"LabeledEditKeyWords", "ComboBoxSize", "RadioGroupSafeSearchItem0", "BitBtnSearch", "BitBtn1", "Memo1",
          "(tabs)", "LabeledEditKeyWords"}},
        {"Review page at start", form->TabSheet2, nullptr,
         {"ListBox1", "cbStyle", "BitBtn2", "BitBtn3", "rgStyleControlItem1", "TrackBar1", "tbProgress", "(tabs)",
          "ListBox1"}},
        {"Review page after a mouse pick", form->TabSheet2, form->rgStyleControlItem2,
         {"ListBox1", "cbStyle", "BitBtn2", "BitBtn3", "rgStyleControlItem2", "TrackBar1", "tbProgress", "(tabs)",
          "ListBox1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form->PageControl1->setCurrentWidget(c.page);
        QCoreApplication::processEvents();
        if (c.clicked)
            QTest::mouseClick(c.clicked, Qt::LeftButton, {}, QPoint(6, c.clicked->height() / 2));
        form->findChild<QWidget*>(c.order.front())->setFocus(Qt::OtherFocusReason);
        QStringList walked{FocusName()};
        for (qsizetype i = 1; i < c.order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << FocusName();
        }
        EXPECT_EQ(Text(walked), Text(c.order));
    }
}

TEST_F(FormMainKeyboard, BothListsShowAFocusMarkWhileTheyHoldTheFocus)
{
    const std::pair<QWidget*, QWidget*> cases[] = {
        {form->TabSheet1, form->Memo1},
        {form->TabSheet2, form->ListBox1},
    };
    for (const auto& [page, list] : cases) {
        SCOPED_TRACE(list->objectName().toStdString());
        form->PageControl1->setCurrentWidget(page);
        form->PageControl1->tabBar()->setFocus();
        QCoreApplication::processEvents();
        const QImage without = list->grab().toImage();
        list->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(list->hasFocus());
        const QImage with = list->grab().toImage();
        // The mark runs round the edge: the middle of each side changes.
        const QPoint edges[] = {{with.width() / 2, 0},
                                {with.width() / 2, with.height() - 1},
                                {0, with.height() / 2},
                                {with.width() - 1, with.height() / 2}};
        for (const QPoint& at : edges)
            EXPECT_NE(with.pixel(at), without.pixel(at)) << at.x() << "," << at.y();
    }
}

}  // namespace

