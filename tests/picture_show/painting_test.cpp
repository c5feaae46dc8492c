// Display rectangle, background modes, tiling and the frame of the picture
// show control.

#include <gtest/gtest.h>

#include <QPainter>

#include "picture_show/background_tiling.h"
#include "picture_show/canvas.h"
#include "picture_show/display_rect.h"
#include "tests/picture_show/view_test_support.h"
#include "tests/support/test_support.h"

using namespace view_test;
using testing_support::DecodeProbe;
using testing_support::MakeProbe;

namespace {

// Checks where the picture show control places a picture and which pixels it then paints. The
// placement arithmetic and the tiling are called directly; the other tests configure a control,
// usually have it show a picture through a single-step transition, and grab it into an image to
// compare pixels. Where position matters, the bitmaps are probes whose pixels decode to their own
// coordinates; solid colours are enough to tell picture, frame and background apart. No control is
// shared between tests.
class TransitionViewPainting : public ::testing::Test {
protected:
    // The fixture's constructor runs before each test body, so App() is called before any control
    // is built; Qt cannot create widgets without an application object.
    TransitionViewPainting() { App(); }

    // Runs a one-frame transition so the control shows `picture`.
    static void ShowAtOnce(TTransitionView& view, TBitmap picture)
    {
        // Unthreaded, the transition is over when Start() returns, so callers can read the display
        // rectangle or grab the control on the next line. These settings must therefore come
        // before Start().
        view.SetThreaded(false);
        view.SetDelay(0);
        view.SetStep(100);
        view.Picture().Assign(std::move(picture));
        view.Start();
    }

    // Forces the alpha byte to opaque, so that only red, green and blue decide a comparison with
    // the colour constants.
    static TColorRef PixelAt(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }
};

TEST_F(TransitionViewPainting, DisplayRectangleFollowsCenterStretchAndProportional)
{
    // Frame 1 in a client of 200 leaves 198 x 198. A 400 x 300 picture fitted into that is 198
    // wide and 148.5 high, rounded up to 149, and its top is 1 + (198 - 149) / 2 = 25 in whole
    // numbers. Proportional alone only shrinks: 100 x 50 keeps its size until stretch is added,
    // which makes it 198 x 99. Centring without either lets an oversized picture start at negative
    // coordinates, (200 - 400) / 2 = -100.
    struct Case {
        int client, frame, sw, sh;
        bool center, stretch, proportional;
        TRect want;
    } cases[] = {
        {200, 1, 400, 300, true, false, true, {1, 25, 199, 174}},
        {200, 1, 400, 300, true, true, true, {1, 25, 199, 174}},
        {200, 1, 100, 50, true, false, true, {50, 75, 150, 125}},
        {200, 1, 100, 50, true, true, true, {1, 50, 199, 149}},
        {200, 1, 100, 50, true, true, false, {1, 1, 199, 199}},
        {200, 0, 400, 300, true, false, false, {-100, -50, 300, 250}},
        {200, 0, 400, 300, false, false, false, {0, 0, 400, 300}},
        {200, 3, 50, 40, false, false, false, {3, 3, 53, 43}},
        // A client area narrower than twice the frame leaves no room.
        {10, 6, 50, 40, true, true, true, {6, 6, 6, 6}},
        {10, 6, 50, 40, false, true, false, {6, 6, 6, 6}},
        {10, 6, 50, 40, false, false, false, {6, 6, 6, 6}},
        {10, 6, 50, 40, true, false, false, {6, 6, 6, 6}},
        {10, 6, 2, 2, true, false, true, {6, 6, 6, 6}},
    };
    for (const Case& c : cases) {
        // The client value serves as both width and height, so the table covers square areas only;
        // the two checks after the loop use oblong ones.
        const TDisplayLayout layout{c.client, c.client, c.frame, c.center, c.stretch, c.proportional};
        EXPECT_EQ(ComputeDisplayRect(layout, c.sw, c.sh), c.want) << c.sw << "x" << c.sh << " frame " << c.frame;
    }
    // Equal ratios take the height-limited branch.
    EXPECT_EQ(ComputeDisplayRect({300, 200, 0, false, true, true}, 300, 200), (TRect{0, 0, 300, 200}));
    // Too low for the frame but wide enough: no area, the width inside kept.
    EXPECT_EQ(ComputeDisplayRect({40, 8, 6, true, false, false}, 50, 40), (TRect{6, 6, 34, 6}));
}

TEST_F(TransitionViewPainting, ControlRecomputesTheRectangleOnEveryChange)
{
    TTransitionView view;
    view.resize(200, 200);
    view.SetFrameWidth(1);
    ShowAtOnce(view, Solid(400, 300, kRed));
    EXPECT_EQ(view.DisplayRect(), (TRect{1, 1, 401, 301}));
    // No new transition is started from here on: the setters alone must move the rectangle of the
    // picture already shown.
    view.SetCenter(true);
    view.SetProportional(true);
    EXPECT_EQ(view.DisplayRect(), (TRect{1, 25, 199, 174}));
    // Without the frame the full 200 is available: 200 x 150, with (200 - 150) / 2 = 25 above it.
    view.SetFrameWidth(0);
    EXPECT_EQ(view.DisplayRect(), (TRect{0, 25, 200, 175}));
    view.resize(400, 400);
    view.show();
    // Qt holds back the resize event of a hidden widget until it is shown, so the new rectangle is
    // waited for while events are pumped.
    ASSERT_TRUE(PumpUntil([&] { return view.DisplayRect() == TRect{0, 50, 400, 350}; }));
}

// The clip decides which pixels are touched, but must not shift the pattern. With the rectangle at
// (10, 20), pixel (100, 70) has to be tile pixel (90 % 64, 50) = (26, 50), wherever the clip box
// begins.
TEST_F(TransitionViewPainting, TilesStayAnchoredAtTheRectanglesCorner)
{
    // A 64 x 64 probe tile: each pixel names its place in the tile.
    const TBitmap tile = MakeProbe(64, 64);
    struct Case { TRect rect; QRect clip; } cases[] = {
        {{0, 0, 256, 256}, QRect(100, 70, 100, 80)},
        {{10, 20, 256, 256}, QRect(100, 70, 100, 80)},
        {{0, 0, 256, 256}, QRect(0, 0, 256, 256)},
    };
    for (const Case& c : cases) {
        TBitmap target = Solid(256, 256, kWhite);
        {
            // The inner scope ends the painter before the target's pixels are read back.
            QImage view = WritableBitmapView(target);
            QPainter painter(&view);
            TCanvas canvas(painter, QRegion(c.clip));
            DrawTiled(canvas, c.rect, tile);
        }
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                // Only left and top need testing, because the right and bottom of each rectangle
                // coincide with the edge of the target.
                const bool inside = c.clip.contains(x, y) && x >= c.rect.Left && y >= c.rect.Top;
                if (!inside) {
                    ASSERT_EQ(target.Pixel(x, y), kWhite) << x << "," << y;
                    continue;
                }
                const auto origin = DecodeProbe(target.Pixel(x, y));
                // Proves that the pixel came from the tile at all, before its decoded place is
                // compared.
                ASSERT_TRUE(origin.isProbe) << x << "," << y;
                ASSERT_EQ(origin.x, (x - c.rect.Left) % 64) << x << "," << y;
                ASSERT_EQ(origin.y, (y - c.rect.Top) % 64) << x << "," << y;
            }
        }
    }
    // With the clip box at (100, 70) the first tile is the one at (64, 64):
    // pixel (100, 70) is its (36, 6), and (128, 64) starts the next tile.
    TBitmap target = Solid(256, 256, kWhite);
    {
        QImage view = WritableBitmapView(target);
        QPainter painter(&view);
        TCanvas canvas(painter, QRegion(100, 70, 100, 80));
        DrawTiled(canvas, {0, 0, 256, 256}, tile);
    }
    EXPECT_EQ(DecodeProbe(target.Pixel(100, 70)).x, 36);
    EXPECT_EQ(DecodeProbe(target.Pixel(100, 70)).y, 6);
    EXPECT_EQ(DecodeProbe(target.Pixel(128, 70)).x, 0);
}

// The 10 x 10 graphic centred in 100 x 80 covers 45 to 54 across and 35 to 44 down, so (50, 40) is
// red while the corner keeps the control's colour. Without a graphic, the tiled and centred modes
// fall back to that colour.
TEST_F(TransitionViewPainting, BackgroundModesBeforeAnyTransition)
{
    const TBitmap tile = Solid(10, 10, kRed);
    struct Case {
        TBackgroundMode mode;
        bool withGraphic;
        // Expected colour at the corner and at the centre of a 100 x 80 area.
        TColorRef corner, centre;
    } cases[] = {
        {bmNone, true, kBlue, kBlue},
        {bmTiled, true, kRed, kRed},
        {bmStretched, true, kRed, kRed},
        {bmCentered, true, kBlue, kRed},
        {bmTiled, false, kBlue, kBlue},
        {bmCentered, false, kBlue, kBlue},
    };
    for (const Case& c : cases) {
        TTransitionView view;
        view.resize(100, 80);
        view.SetColor(QColor(0, 0, 255));
        view.SetFrameWidth(5);  // no frame without a shown picture
        if (c.withGraphic)
            view.BgPicture().Assign(tile);
        view.SetBgMode(c.mode);
        // grab() renders the control without it ever being shown on screen.
        const QImage shot = view.grab().toImage();
        EXPECT_EQ(PixelAt(shot, 0, 0), c.corner) << int(c.mode) << c.withGraphic;
        EXPECT_EQ(PixelAt(shot, 50, 40), c.centre) << int(c.mode) << c.withGraphic;
    }
}

// A probe is used because a solid graphic would not reveal one that was scaled or started at the
// wrong source pixel.
TEST_F(TransitionViewPainting, CenteredBackgroundSitsInTheMiddleWithColourAround)
{
    TTransitionView view;
    view.resize(100, 80);
    view.SetColor(QColor(0, 0, 255));
    view.BgPicture().Assign(MakeProbe(30, 20));
    view.SetBgMode(bmCentered);
    const QImage shot = view.grab().toImage();
    // (100 - 30) / 2 = 35, (80 - 20) / 2 = 30.
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 100; ++x) {
            const TColorRef p = PixelAt(shot, x, y);
            if (x >= 35 && x < 65 && y >= 30 && y < 50) {
                const auto origin = DecodeProbe(p);
                ASSERT_EQ(origin.x, x - 35);
                ASSERT_EQ(origin.y, y - 30);
            } else {
                ASSERT_EQ(p, kBlue) << x << "," << y;
            }
        }
    }
}

// The frame hugs the picture, not the edge of the control. The inner area is 96 x 76, so the
// picture starts at 2 + (96 - 40) / 2 = 30 and 2 + (76 - 20) / 2 = 30, and the frame reaches two
// pixels further on each side. The tiling comes from the default background mode.
TEST_F(TransitionViewPainting, FramedPictureOverTiledBackground)
{
    TTransitionView view;
    view.resize(100, 80);
    view.BgPicture().Assign(Solid(16, 16, kBlue));
    view.SetFrameWidth(2);
    view.SetFrameColor(QColor(0, 255, 0));
    view.SetCenter(true);
    ShowAtOnce(view, Solid(40, 20, kRed));
    ASSERT_EQ(view.DisplayRect(), (TRect{30, 30, 70, 50}));
    const QImage shot = view.grab().toImage();
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 100; ++x) {
            const bool picture = x >= 30 && x < 70 && y >= 30 && y < 50;
            const bool frame = !picture && x >= 28 && x < 72 && y >= 28 && y < 52;
            ASSERT_EQ(PixelAt(shot, x, y), picture ? kRed : frame ? kGreen : kBlue) << x << "," << y;
        }
    }
}

// With frame 6, a 40 x 8 control has the empty display rectangle (6, 6, 34, 6). Widened by the
// frame on each side it becomes (0, 0, 40, 12), which covers the whole control, so neither picture
// nor background may show through.
TEST_F(TransitionViewPainting, TooSmallForTheFrameShowsTheFrameOnly)
{
    struct Case { int width, height; bool stretch, center; } cases[] = {
        {10, 8, true, true}, {10, 8, false, false}, {10, 8, false, true}, {40, 8, false, false}, {8, 40, true, false},
    };
    for (const Case& c : cases) {
        TTransitionView view;
        view.resize(c.width, c.height);
        view.SetFrameWidth(6);
        view.SetFrameColor(QColor(0, 255, 0));
        view.SetStretch(c.stretch);
        view.SetCenter(c.center);
        view.BgPicture().Assign(Solid(4, 4, kBlue));
        ShowAtOnce(view, Solid(50, 40, kRed));
        const QImage shot = view.grab().toImage();
        ASSERT_EQ(shot.size(), QSize(c.width, c.height));
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(PixelAt(shot, x, y), kGreen) << x << "," << y << " " << c.width << "x" << c.height;
    }
}

TEST_F(TransitionViewPainting, APaintRequestDuringAPaintOfTheSameControlPaintsNothing)
{
    // Rendering the control from inside its own background painting asks
    // for a second, nested paint of it.
    struct Nesting : TTransitionView {
        // Counts the background paintings currently on the stack; `deepest` keeps the highest
        // count reached.
        int depth = 0;
        int deepest = 0;
        void PaintBackground(TCanvas& canvas, const TRect& rect) override
        {
            // Raised before the nested grab, so a second entry would be recorded as 2. The check
            // for depth 1 also keeps such an entry from grabbing again without end.
            deepest = std::max(deepest, ++depth);
            if (depth == 1)
                grab();
            // The outer painting carries on after the refused one, which is why the centre pixel
            // is still expected in the control's colour.
            TTransitionView::PaintBackground(canvas, rect);
            --depth;
        }
    } view;
    view.resize(20, 20);
    view.SetColor(QColor(0, 0, 255));
    const QImage shot = view.grab().toImage();
    EXPECT_EQ(view.deepest, 1);
    EXPECT_EQ(PixelAt(shot, 10, 10), kBlue);
}

// In the stretched case each picture pixel stands for 5 x 5 screen pixels and samples the middle
// one: x = 3 reads column 3 * 5 + 2 = 17, which is tile column 17 % 16 = 1.
TEST_F(TransitionViewPainting, OldImageFromTheBackgroundLinesUpWithIt)
{
    // No frame shown of this size: the old image is the tiled background
    // under the display rectangle, scaled to the picture's size.
    struct Case { bool center, stretch; int left, top, scale; } cases[] = {
        {false, false, 0, 0, 1},
        {true, false, 40, 45, 1},     // display rectangle (40, 45, 60, 55)
        {false, true, 0, 0, 5},       // 100 x 50 shown for a 20 x 10 picture
    };
    for (const Case& c : cases) {
        TTransitionView view;
        view.resize(100, 100);
        view.BgPicture().Assign(MakeProbe(16, 16));
        view.SetCenter(c.center);
        view.SetStretch(c.stretch);
        view.SetProportional(c.stretch);
        view.SetThreaded(false);
        view.SetDelay(0);
        view.SetStep(100);
        TBitmap oldImage;
        // The start handler is the place to get at the old image; it is copied out here to be
        // examined after Start() has returned.
        view.SetOnStart([&](TCustomTransitionView*, TBitmap&, TBitmap& screen) { oldImage = screen; });
        view.Picture().Assign(Solid(20, 10, kRed));
        view.Start();
        // Also fails if the handler never ran, since the bitmap would then not have the picture's
        // width.
        ASSERT_EQ(oldImage.Width(), 20);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 20; ++x) {
                // Nearest sampling at pixel centres.
                const int cx = c.left + x * c.scale + c.scale / 2;
                const int cy = c.top + y * c.scale + c.scale / 2;
                const auto origin = DecodeProbe(oldImage.Pixel(x, y));
                ASSERT_EQ(origin.x, cx % 16) << x << "," << y << " centre " << c.center;
                ASSERT_EQ(origin.y, cy % 16) << x << "," << y << " centre " << c.center;
            }
        }
    }
}

// The picture fills the control exactly, so the centre pixel alone tells whether picture or
// background is showing. Clear() has to drop both the frame and its rectangle.
TEST_F(TransitionViewPainting, ClearShowsTheBackgroundAgain)
{
    TTransitionView view;
    view.resize(40, 40);
    view.SetColor(QColor(0, 0, 255));
    ShowAtOnce(view, Solid(40, 40, kRed));
    EXPECT_EQ(PixelAt(view.grab().toImage(), 20, 20), kRed);
    view.Clear();
    EXPECT_TRUE(view.Screen().Empty());
    EXPECT_EQ(view.DisplayRect(), TRect{});
    EXPECT_EQ(PixelAt(view.grab().toImage(), 20, 20), kBlue);
}

}  // namespace
