// The window's layout as the user resizes it: the controls of the two top
// bars stay where the form puts them, only the docked parts grow, the left
// columns keep their widths, the smallest window shows every control whole,
// and the status bar shows its two panels.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>

#include <map>
#include <memory>

#include "main_window/form_main.h"
#include "tests/main_window/window_fixture.h"

namespace {

using namespace window_testing;

std::string Describe(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

class FormMainLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application();
        form = std::make_unique<TFormMain>(folder.ProgramFile());
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    void ResizeTo(const QSize& size)
    {
        form->resize(size);
        QCoreApplication::processEvents();
    }

    // Both pages are laid out once shown; the geometry of the other page's
    // controls is kept meanwhile.
    void ShowBothPages()
    {
        for (QWidget* page : {form->TabSheet2, form->TabSheet1}) {
            form->PageControl1->setCurrentWidget(page);
            QCoreApplication::processEvents();
        }
    }

    // The controls placed on the two top bars.
    std::vector<QWidget*> BarControls() const
    {
        std::vector<QWidget*> controls;
        for (const QWidget* bar : {static_cast<QWidget*>(form->Panel1), static_cast<QWidget*>(form->Panel4)})
            for (QWidget* child : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                controls.push_back(child);
        return controls;
    }

    std::map<std::string, QRect> BarGeometry() const
    {
        std::map<std::string, QRect> geometry;
        for (const QWidget* control : BarControls())
            geometry[control->objectName().toStdString()] = control->geometry();
        return geometry;
    }

    TProgramFolder folder;
    std::unique_ptr<TFormMain> form;
};

TEST_F(FormMainLayout, BarControlsKeepTheirPlaceAndOnlyTheDockedPartsGrow)
{
    ShowBothPages();
    ASSERT_EQ(form->size(), QSize(812, 500));
    const auto atDesign = BarGeometry();
    ASSERT_EQ(atDesign.size(), 15u);  // 7 on the search bar, 8 on the review bar
    const std::pair<QWidget*, QSize> docked[] = {
        {form->Panel1, form->Panel1->size()},         {form->TransitionView1, form->TransitionView1->size()},
        {form->Panel3, form->Panel3->size()},         {form->Panel5, form->Panel5->size()},
        {form->PageControl1, form->PageControl1->size()}, {form->StatusBar1Panel1, form->StatusBar1Panel1->size()},
    };

    ResizeTo({1600, 1000});
    ShowBothPages();
    ASSERT_EQ(form->size(), QSize(1600, 1000));
    const auto grown = BarGeometry();
    for (const auto& [name, rect] : atDesign)
        EXPECT_EQ(Describe(grown.at(name)), Describe(rect)) << name;
    for (const auto& [part, before] : docked)
        EXPECT_GT(part->width(), before.width()) << part->objectName().toStdString();
    EXPECT_EQ(form->Memo1->width(), 182);
    EXPECT_EQ(form->Panel2->width(), 149);
    EXPECT_EQ(form->Panel1->height(), 97);
    EXPECT_EQ(form->Panel4->height(), 88);
    EXPECT_EQ(form->StatusBar1Panel0->width(), 500);
}

TEST_F(FormMainLayout, SmallestWindowShowsEveryBarControlWholeAndKeepsTheLeftColumns)
{
    ResizeTo({1, 1});  // held at the window's smallest size
    ShowBothPages();
    ASSERT_LT(form->width(), 812);
    const QRect window = form->rect();
    for (QWidget* control : BarControls()) {
        const std::string name = control->objectName().toStdString();
        QWidget* bar = control->parentWidget();
        EXPECT_TRUE(bar->rect().contains(control->geometry())) << name << " at " << Describe(control->geometry());
        const QRect barOnWindow(bar->mapTo(form.get(), QPoint(0, 0)), bar->size());
        EXPECT_TRUE(window.contains(barOnWindow)) << bar->objectName().toStdString();
        // Room for the text it shows.
        EXPECT_GE(control->width(), control->minimumSizeHint().width()) << name;
        if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QLabel*>(control) ||
            qobject_cast<QComboBox*>(control)) {
            EXPECT_GE(control->width(), control->sizeHint().width()) << name;
        }
    }
    EXPECT_EQ(form->Splitter2->sizes().value(0), 149);
    EXPECT_EQ(form->Splitter1->sizes().value(0), 182);
    EXPECT_FALSE(form->ScrollBox1->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(form->ScrollBox1->verticalScrollBar()->isVisible());
    EXPECT_EQ(form->ListBox1->size(), form->ScrollBox1->viewport()->size());
    EXPECT_EQ(form->tbProgress->height(), 33);
    EXPECT_EQ(form->ProgressBar1->height(), 17);
}

TEST_F(FormMainLayout, StatusBarShowsTwoPanelsWithAnEdgeBetween)
{
    const QList<QLabel*> panels = form->StatusBar1->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panels, QList<QLabel*>({form->StatusBar1Panel0, form->StatusBar1Panel1}));
    const QRect first = form->StatusBar1Panel0->geometry();
    const QRect second = form->StatusBar1Panel1->geometry();
    EXPECT_EQ(first.width(), 500);
    EXPECT_GT(second.left(), first.right());
    EXPECT_GT(second.width(), 100);
    for (const QLabel* panel : panels) {
        EXPECT_TRUE(panel->isVisible());
        EXPECT_NE(panel->frameShape(), QFrame::NoFrame);
        EXPECT_GT(panel->frameWidth(), 0);
    }
    // The edge is drawn: the panel's frame differs from its inside.
    const QImage shot = form->StatusBar1Panel0->grab().toImage();
    EXPECT_NE(shot.pixel(shot.width() - 1, shot.height() / 2), shot.pixel(shot.width() / 2, shot.height() / 2));
}

TEST_F(FormMainLayout, MessageBoxesCarryTheProgramsName)
{
    // A search whose service refuses the connection ends with a message box.
    TScopedEnvironment host("VISTAGRAB_SEARCH_HOST", "127.0.0.1:1");
    TMessageBoxWatcher boxes;
    form->LabeledEditKeyWords->setText(QStringLiteral("sky"));
    form->ActionSearch1->trigger();
    ASSERT_EQ(boxes.titles.size(), 1);
    EXPECT_EQ(boxes.titles.front(), "Vistagrab");
}

}  // namespace
