// Settings, defaults, setters, style names and form properties of the
// picture show control.

#include <gtest/gtest.h>

#include <QMetaProperty>

#include "picture_show/transitions/style_table.h"
#include "tests/picture_show/view_test_support.h"
#include "tests/support/style_names.h"

using namespace view_test;

namespace {

// Fixture for the tests that build a control. A QWidget needs a live QApplication, so the
// constructor makes sure of one before a test body runs; App() creates it on the first call and
// hands back the same object afterwards.
class TransitionViewProperties : public ::testing::Test {
protected:
    TransitionViewProperties() { App(); }
};

// Later tests lean on these values: style 51 is what a refused style leaves in place, and 100 by
// 100 is the size a side keeps when AutoSize may not change it.
TEST_F(TransitionViewProperties, StartsWithTheDocumentedDefaults)
{
    TTransitionView view;
    EXPECT_EQ(view.Style(), 51);
    EXPECT_EQ(view.StyleName(), "Appear and Contract to middle");
    EXPECT_EQ(view.Step(), 4);
    EXPECT_EQ(view.Delay(), 40);
    EXPECT_EQ(view.BgMode(), bmTiled);
    EXPECT_TRUE(view.Threaded());
    EXPECT_TRUE(view.OverDraw());
    EXPECT_EQ(view.ThreadPriority(), TCustomTransitionView::tpNormal);
    EXPECT_EQ(view.FrameWidth(), 0);
    EXPECT_FALSE(view.Center() || view.Stretch() || view.Proportional() || view.Manual() || view.Reverse() ||
                 view.ExactTiming() || view.Busy() || view.AutoSize());
    EXPECT_EQ(view.Progress(), 0);
    EXPECT_FALSE(view.Picture().HasGraphic());
    EXPECT_FALSE(view.BgPicture().HasGraphic());
    EXPECT_TRUE(view.Screen().Empty());
    EXPECT_EQ(view.width(), 100);
    EXPECT_EQ(view.height(), 100);
}

TEST_F(TransitionViewProperties, StepIsBroughtIntoOneToHundred)
{
    struct Case { int written, read; } cases[] = {{0, 1}, {1, 1}, {37, 37}, {100, 100}, {101, 100}, {250, 100}};
    TTransitionView view;
    for (const Case& c : cases) {
        view.SetStep(c.written);
        EXPECT_EQ(view.Step(), c.read) << c.written;
    }
}

// Unlike Step, a style out of range is not clamped: 172, 255 and -1 each leave 51 in place. The
// table ends at 171, and 0 is accepted although it has no table entry.
TEST_F(TransitionViewProperties, StyleOutsideTheTableIsIgnoredAndZeroIsCustom)
{
    TTransitionView view;
    view.SetStyle(172);
    EXPECT_EQ(view.Style(), 51);
    view.SetStyle(255);
    EXPECT_EQ(view.Style(), 51);
    view.SetStyle(-1);
    EXPECT_EQ(view.Style(), 51);
    view.SetStyle(171);
    EXPECT_EQ(view.StyleName(), "Random Bars Vertical");
    view.SetStyle(0);
    EXPECT_EQ(view.Style(), 0);
    EXPECT_EQ(view.StyleName(), "Custom");
}

// A name that matches nothing leaves the style as it was. The rows starting from 7 show that the
// current style is kept, rather than the default 51 being restored.
TEST_F(TransitionViewProperties, StyleNameSelectsTheFirstMatchInAnyLetterCase)
{
    struct Case { int before; const char* name; int after; } cases[] = {
        {51, "Custom", 0},
        {51, "cUsToM", 0},
        {51, "EXPAND FROM BOTTOM", 18},   // shared with 33: the first wins
        {51, "expand in from top", 25},   // shared with 34
        {51, "Unven shred from bottom", 76},
        {51, "Push and sqeeze down", 134},
        {51, "Uneven shred from bottom", 51},  // the stored name is misspelt
        {7, "no such style", 7},
        {7, "", 7},
    };
    for (const Case& c : cases) {
        // A fresh control for each row keeps one row's style from passing as the result of the
        // next.
        TTransitionView view;
        view.SetStyle(c.before);
        view.SetStyleName(c.name);
        EXPECT_EQ(view.Style(), c.after) << c.name;
    }
}

// A style does not always survive a round trip through its name: 33 reads as a name that 18 also
// bears, and writing that name back selects 18. Only the number identifies a style.
TEST_F(TransitionViewProperties, DuplicateNamesReadBackAsTheirFirstStyle)
{
    TTransitionView view;
    view.SetStyle(33);
    EXPECT_EQ(view.StyleName(), "Expand from bottom");
    view.SetStyleName(view.StyleName());
    EXPECT_EQ(view.Style(), 18);
    view.SetStyle(34);
    EXPECT_EQ(view.StyleName(), "Expand in from top");
    view.SetStyleName(view.StyleName());
    EXPECT_EQ(view.Style(), 25);
}

// Style 0 reads as "Custom" without being in the table, so a table entry of that name, in any
// letter case, would make the name ambiguous.
TEST_F(TransitionViewProperties, NoTableNameIsCustom)
{
    // Table entries are numbered from 1, so the loop includes kStyleCount itself.
    for (int n = 1; n <= kStyleCount; ++n)
        EXPECT_NE(QString::fromLatin1(Effects()[n].Name).compare("Custom", Qt::CaseInsensitive), 0) << n;
}

TEST_F(TransitionViewProperties, GetStyleNamesAppendsTheTableInOrder)
{
    TTransitionView view;
    QStringList list{"a", "b", "c"};
    // The result counts the names added, not the length of the list: 3 + 171 = 174 entries, with
    // style 1 at index 3 and style 171 at index 173.
    EXPECT_EQ(view.GetStyleNames(list), 171);
    ASSERT_EQ(list.size(), 174);
    EXPECT_EQ(list[0], "a");
    EXPECT_EQ(list[3], "Expand from right");
    EXPECT_EQ(list[173], "Random Bars Vertical");
    // In an empty list index i names style i + 1.
    QStringList fresh;
    view.GetStyleNames(fresh);
    ASSERT_EQ(fresh.size(), 171);
    for (int i = 0; i < fresh.size(); ++i)
        EXPECT_EQ(fresh[i], QLatin1String(testing_support::kStyleNamesInOrder[i])) << "style " << i + 1;
    // The shared names again, shifted by one: indexes 17 and 32 are styles 18 and 33, and 24 and
    // 33 are styles 25 and 34.
    EXPECT_EQ(fresh[17], fresh[32]);
    EXPECT_EQ(fresh[24], fresh[33]);
}

TEST_F(TransitionViewProperties, AssigningAPictureFiresOnChangeAndLeavesTheFrame)
{
    TTransitionView view;
    view.SetThreaded(false);
    view.SetDelay(0);
    // A step of 100 goes from 0 to the end value in one frame, and without a worker or a delay the
    // finished frame can be read right after Start().
    view.SetStep(100);
    view.Picture().Assign(Solid(8, 6, kRed));
    view.Start();
    const TBitmap shown = view.Screen();

    int changes = 0;
    // Attached only after the first picture is in, so the count covers just the two changes below:
    // one through Picture().Assign, one through SetPicture.
    view.SetOnChange([&](TCustomTransitionView* sender) {
        EXPECT_EQ(sender, &view);
        ++changes;
    });
    view.Picture().Assign(Solid(8, 6, kBlue));
    TPicture other;
    other.Assign(Solid(3, 3, kGreen));
    view.SetPicture(other);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(view.Screen(), shown);
    EXPECT_EQ(view.Picture().Width(), 3);
}

TEST_F(TransitionViewProperties, LoadFailureKeepsThePictureAndFiresNothing)
{
    TTransitionView view;
    view.Picture().Assign(Solid(4, 4, kRed));
    int changes = 0;
    // Attached after the good picture is assigned, so any count could only come from the failed
    // load.
    view.SetOnChange([&](TCustomTransitionView*) { ++changes; });
    EXPECT_ANY_THROW(view.Picture().LoadFromFile("/nonexistent/picture.txt"));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(view.Picture().Width(), 4);
}

// The wanted size is the picture plus the frame on both sides: 60 + 2 * 2 = 64 by 30 + 2 * 2 = 34.
// Top and bottom alignment leave only the height free, left and right only the width, and alClient
// neither, so those sides stay at 100.
TEST_F(TransitionViewProperties, AutoSizeFollowsThePictureOnTheSidesAlignLeavesFree)
{
    struct Case { TAlign align; int width, height; } cases[] = {
        {TCustomTransitionView::alNone, 64, 34},
        {TCustomTransitionView::alTop, 100, 34},
        {TCustomTransitionView::alBottom, 100, 34},
        {TCustomTransitionView::alLeft, 64, 100},
        {TCustomTransitionView::alRight, 64, 100},
        {TCustomTransitionView::alClient, 100, 100},
    };
    for (const Case& c : cases) {
        TTransitionView view;
        view.SetFrameWidth(2);
        view.SetAlign(c.align);
        view.SetAutoSize(true);
        // Assigned last, so the new size must come from the picture change itself and not from
        // switching AutoSize on.
        view.Picture().Assign(Solid(60, 30, kRed));
        EXPECT_EQ(view.width(), c.width) << int(c.align);
        EXPECT_EQ(view.height(), c.height) << int(c.align);
    }
}

TEST_F(TransitionViewProperties, FormPropertiesSetTheControl)
{
    TTransitionView view;
    struct Case { const char* name; QVariant value; } cases[] = {
        {"Center", true},       {"Stretch", true},       {"FrameWidth", 1},   {"Style", 4},
        {"Delay", 30},          {"Threaded", false},     {"ExactTiming", true}, {"Reverse", true},
        {"OverDraw", false},    {"FrameColor", QColor(Qt::green)}, {"Color", QColor(Qt::black)},
        {"BgMode", QVariant::fromValue(TCustomTransitionView::bmCentered)},
    };
    for (const Case& c : cases) {
        // setProperty returns false for a name the class does not declare as a property, so this
        // also catches a missing or renamed one.
        ASSERT_TRUE(view.setProperty(c.name, c.value)) << c.name;
        EXPECT_EQ(view.property(c.name), c.value) << c.name;
    }
    // Kept out of the table because it does not read back as written: 0 becomes 1.
    ASSERT_TRUE(view.setProperty("Step", 0));
    EXPECT_EQ(view.Step(), 1);
    ASSERT_TRUE(view.setProperty("StyleName", "Fade"));
    EXPECT_EQ(view.Style(), 118);

    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(QColor(Qt::red));
    ASSERT_TRUE(view.setProperty("BgPicture", QPixmap::fromImage(image)));
    ASSERT_TRUE(view.BgPicture().HasGraphic());
    // Pixel (4, 3) is the last one of the 5 by 4 image, so a picture that arrived smaller or only
    // partly filled would show here.
    EXPECT_EQ(view.BgPicture().Graphic()->Pixel(4, 3), kRed);
}

TEST_F(TransitionViewProperties, StretchFineIsReadIntoProportionalAndNeverStored)
{
    TTransitionView view;
    ASSERT_TRUE(view.setProperty("StretchFine", true));
    EXPECT_TRUE(view.Proportional());
    const QMetaObject* meta = view.metaObject();
    const QMetaProperty stretchFine = meta->property(meta->indexOfProperty("StretchFine"));
    // Needed before the flag checks: an unknown name gives index -1 and an invalid property, whose
    // flags all read false, so the two checks below would pass for a property that does not exist.
    ASSERT_TRUE(stretchFine.isValid());
    EXPECT_FALSE(stretchFine.isStored());
    EXPECT_FALSE(stretchFine.isDesignable());
    const QMetaProperty proportional = meta->property(meta->indexOfProperty("Proportional"));
    EXPECT_TRUE(proportional.isStored());
    // StyleName can be set but is not saved; a saved name would bring style 33 back as 18.
    EXPECT_FALSE(meta->property(meta->indexOfProperty("StyleName")).isStored());
}

}  // namespace
