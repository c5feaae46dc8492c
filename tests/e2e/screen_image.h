#pragma once
// Reading screenshots: where a colour shows, and how much of an area it covers.

#include <QImage>
#include <QRect>
#include <QRgb>

namespace e2e {

// Largest difference of the three channels.
int ColourDistance(QRgb a, QRgb b);

struct TColourPatch {
    int pixels = 0;  // pixels within the tolerance
    QRect bounds;    // their bounding box, empty when none
};

// The pixels of the area (cut to the image) within the tolerance of the colour.
TColourPatch FindColour(const QImage& image, const QRect& area, QRgb colour, int tolerance);

// Share of the area's pixels within the tolerance of the colour.
double CoveredShare(const QImage& image, const QRect& area, QRgb colour, int tolerance);

// Share of the band around the rectangle, from gap to gap + width pixels
// outside it, within the tolerance of the colour.
double RingShare(const QImage& image, const QRect& inner, int gap, int width, QRgb colour,
                 int tolerance);

}  // namespace e2e
