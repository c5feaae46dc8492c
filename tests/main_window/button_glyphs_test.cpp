/*
 * Checks the fallback button pictures that are drawn in code: each must report its size and hold a
 * visible amount of ink.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "main_window/button_glyphs.h"
#include "tests/main_window/window_fixture.h"

namespace {

int InkedPixels(const QIcon& icon, QSize size)
{
    const QImage image = icon.pixmap(size).toImage();
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += qAlpha(image.pixel(x, y)) > 0;
    return inked;
}

TEST(ButtonGlyphs, DrawnFallbacksHaveTheirSizesAndInk)
{
    window_testing::Application();
    const std::pair<QIcon, QSize> glyphs[] = {
        {DrawnSearchGlyph(), QSize(21, 21)}, {DrawnStopGlyph(), QSize(15, 15)}, {DrawnFolderGlyph(), QSize(16, 14)},
    };
    for (const auto& [icon, size] : glyphs) {
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.availableSizes().value(0), size);
        // Integer division sets the floor: more than 88 of 441 pixels, 45 of 225 and 44 of 224
        // must not be fully transparent.
        EXPECT_GT(InkedPixels(icon, size), size.width() * size.height() / 5);
    }
}

}  // namespace
