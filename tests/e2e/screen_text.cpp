#include "tests/e2e/screen_text.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace e2e {
namespace {

// Ink is what a glyph covers at least half; paper what it leaves almost
// bare. The antialiased fringe in between counts for neither, so a ground
// slightly different from the white one the text is drawn on here matters
// as little as the hinting of single fringe pixels.
constexpr int kInkBelow = 128;
constexpr int kPaperAbove = 224;

int Grey(QRgb pixel) { return (qRed(pixel) * 11 + qGreen(pixel) * 16 + qBlue(pixel) * 5) / 32; }

struct TGlyphMask {
    int width = 0, height = 0;
    std::vector<QPoint> ink;
    std::vector<QPoint> paper;
};

// A centred text starts at a fraction of a pixel, which changes how every
// glyph is rasterised; the caller tries every eighth of a pixel.
TGlyphMask RenderMask(const QString& text, const QFont& font, qreal shift)
{
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 8, metrics.height() + 8,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(4 + shift, 4 + metrics.ascent()), text);
    }
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (Grey(image.pixel(x, y)) < kInkBelow)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    TGlyphMask mask;
    mask.width = bounds.width();
    mask.height = bounds.height();
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        for (int x = bounds.left(); x <= bounds.right(); ++x) {
            const int grey = Grey(image.pixel(x, y));
            const QPoint at(x - bounds.left(), y - bounds.top());
            if (grey < kInkBelow)
                mask.ink.push_back(at);
            else if (grey > kPaperAbove)
                mask.paper.push_back(at);
        }
    }
    return mask;
}

class TInkMap {
public:
    TInkMap(const QImage& screen, const QRect& area)
        : width_(area.width()), height_(area.height()),
          ink_(static_cast<std::size_t>(area.width()) * area.height())
    {
        for (int y = 0; y < height_; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(screen.constScanLine(area.top() + y));
            for (int x = 0; x < width_; ++x)
                ink_[Index(x, y)] = Grey(row[area.left() + x]) < kInkBelow;
        }
    }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Ink(int x, int y) const { return ink_[Index(x, y)] != 0; }

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
    int width_, height_;
    std::vector<std::uint8_t> ink_;
};

// Pixels of the mask that disagree with the screen at (x, y), counted up to
// one past the limit.
int Mismatches(const TGlyphMask& mask, const TInkMap& map, int x, int y, int limit)
{
    int wrong = 0;
    for (const QPoint& p : mask.ink) {
        if (!map.Ink(x + p.x(), y + p.y()) && ++wrong > limit)
            return wrong;
    }
    for (const QPoint& p : mask.paper) {
        if (map.Ink(x + p.x(), y + p.y()) && ++wrong > limit)
            return wrong;
    }
    return wrong;
}

}  // namespace

QFont WindowFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    return font;
}

std::optional<QRect> FindText(const QImage& screen, const QRect& area, const QString& text,
                              const QFont& font)
{
    const QImage rgb = screen.convertToFormat(QImage::Format_RGB32);
    const QRect cut = area.intersected(rgb.rect());
    if (cut.isEmpty())
        return std::nullopt;
    const TInkMap map(rgb, cut);

    int best = INT_MAX;
    std::optional<QRect> found;
    // Drawn at the right shift, the window's texts match to the pixel; two
    // stray pixels are allowed, while a dot for a colon already costs seven.
    constexpr int allowed = 2;
    for (int eighth = 0; eighth < 8; ++eighth) {
        const TGlyphMask mask = RenderMask(text, font, eighth / 8.0);
        if (mask.ink.empty() || mask.width > map.Width() || mask.height > map.Height())
            return std::nullopt;
        for (int y = 0; y + mask.height <= map.Height(); ++y) {
            for (int x = 0; x + mask.width <= map.Width(); ++x) {
                const int wrong = Mismatches(mask, map, x, y, std::min(allowed, best - 1));
                if (wrong <= allowed && wrong < best) {
                    best = wrong;
                    found = QRect(cut.topLeft() + QPoint(x, y), QSize(mask.width, mask.height));
                }
            }
        }
    }
    return found;
}

}  // namespace e2e
