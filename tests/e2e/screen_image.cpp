/*
 * Measures colour on an image pixel by pixel, where a pixel matches when no channel is further off
 * than the tolerance. Areas are cut to the image first, so parts outside it count neither as
 * matches nor in the total a share is taken of.
 */
#include "tests/e2e/screen_image.h"

#include <algorithm>
#include <cstdlib>

namespace e2e {

int ColourDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

TColourPatch FindColour(const QImage& image, const QRect& area, QRgb colour, int tolerance)
{
    const QImage rgb = image.format() == QImage::Format_RGB32
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32);
    const QRect cut = area.intersected(rgb.rect());
    TColourPatch patch;
    // The box starts inside out, so the first match sets all four sides. One match at (5, 7) gives
    // corners (5, 7) and (5, 7), which QRect takes as inclusive: a box of 1 by 1.
    int left = cut.right() + 1, top = cut.bottom() + 1, right = cut.left() - 1,
        bottom = cut.top() - 1;
    for (int y = cut.top(); y <= cut.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = cut.left(); x <= cut.right(); ++x) {
            if (ColourDistance(row[x], colour) > tolerance)
                continue;
            ++patch.pixels;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (patch.pixels > 0)
        patch.bounds = QRect(QPoint(left, top), QPoint(right, bottom));
    return patch;
}

double CoveredShare(const QImage& image, const QRect& area, QRgb colour, int tolerance)
{
    const QRect cut = area.intersected(image.rect());
    if (cut.isEmpty())
        return 0.0;
    const auto patch = FindColour(image, cut, colour, tolerance);
    return static_cast<double>(patch.pixels) / (static_cast<double>(cut.width()) * cut.height());
}

double RingShare(const QImage& image, const QRect& inner, int gap, int width, QRgb colour,
                 int tolerance)
{
    // An inner 10 by 10 with gap 2 and width 3 makes a hole of 14 by 14 in an outer 20 by 20, so
    // the band has 400 - 196 = 204 pixels.
    const QRect hole = inner.adjusted(-gap, -gap, gap, gap);
    const QRect outer = hole.adjusted(-width, -width, width, width).intersected(image.rect());
    int band = 0, near = 0;
    for (int y = outer.top(); y <= outer.bottom(); ++y) {
        for (int x = outer.left(); x <= outer.right(); ++x) {
            if (hole.contains(x, y))
                continue;
            ++band;
            near += ColourDistance(image.pixel(x, y), colour) <= tolerance;
        }
    }
    // The band is empty when the outer rectangle lies off the image.
    return band ? static_cast<double>(near) / band : 0.0;
}

}  // namespace e2e
