#pragma once
// Regions: sets of pixels, kept as y-x banded rectangle lists (as in X11 and
// pixman).
//
// One representation, used everywhere: a sorted vector of rectangles
// (left, top, right, bottom; right and bottom exclusive). Rectangles are
// grouped in bands: every rectangle of a band has the same top and bottom,
// bands are ordered top to bottom and never overlap, and inside a band the
// rectangles are ordered left to right, never overlap and never touch.
// Two vertically adjacent bands with identical x-spans are merged, so every
// set of pixels has exactly one representation and equal regions compare
// equal.
//
// Coordinates may lie far outside any bitmap. A rectangle with
// left >= right or top >= bottom covers nothing.
//
// HRGN is the handle the transitions pass around: a move-only owner that may
// be null ("handle 0", the platform made no region). Deleting is leaving the
// scope, so "deleted on every exit" holds by construction; DeleteObject
// exists for the places that delete early.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct TRect {
    std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TRect&) const = default;
    bool IsEmpty() const { return Left >= Right || Top >= Bottom; }
};

namespace region_detail {
struct Access;
}

struct TPoint {
    std::int32_t X = 0, Y = 0;
    bool operator==(const TPoint&) const = default;
};

class TRegion {
public:
    TRegion();
    ~TRegion();
    TRegion(const TRegion&);
    TRegion& operator=(const TRegion&);
    TRegion(TRegion&&) noexcept;
    TRegion& operator=(TRegion&&) noexcept;

    // The banded rectangles, in band order.
    const std::vector<TRect>& Rects() const { return rects_; }
    bool IsEmpty() const { return rects_.empty(); }
    TRect Bounds() const;  // (0,0,0,0) when empty
    bool Contains(std::int32_t x, std::int32_t y) const;
    bool operator==(const TRegion& other) const { return rects_ == other.rects_; }

    // Builders. Each returns a region in canonical band form.
    static TRegion FromRect(const TRect& r);
    // One top-to-bottom sweep, O(n log n) plus the size of the result; empty
    // and reversed rectangles are skipped.
    static TRegion FromRects(const TRect* rects, std::size_t count);
    static TRegion FromBands(std::vector<TRect> banded);               // already canonical

    // Number of TRegion objects alive in the process (for leak tests).
    static long LiveCount();

private:
    friend struct region_detail::Access;
    std::vector<TRect> rects_;
};

// Combine modes.
enum TCombineMode { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };
// Polygon fill modes (only WINDING is used).
enum TPolyFillMode { ALTERNATE = 1, WINDING = 2 };
// Results of CombineRgn.
enum TRegionKind { RGN_ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };

// a <mode> b. Rows that only one of them reaches are block-copied, so
// uniting a small region into a large one does span work only in the rows
// the small one covers (the copy of the rest is still linear in its size).
TRegion CombineRegions(const TRegion& a, const TRegion& b, TCombineMode mode);

// The union of many regions in one sweep: the same result as OR-ing them one
// by one, in O(n log n) of their rectangles instead of a rebuild per region.
TRegion UnionOfRegions(std::span<const TRegion> regions);

// The union of copies of `tile` moved by (i * stepX, j * stepY) for every
// 0 <= i < columns and 0 <= j < rows: the same region as uniting the copies
// one by one, built band by band from the tile's own spans, so a grid of
// like shapes costs one scan conversion and a pass over the result. Empty
// when columns or rows is not positive.
TRegion TiledRegion(const TRegion& tile, std::int32_t stepX, std::int32_t columns, std::int32_t stepY,
                    std::int32_t rows);

// Parallel strips stacked at a regular pitch. Strip k lies across
// [k * pitch, k * pitch + thickness) and covers, along its length, the union
// of its own intervals [lo, hi); an interval with lo >= hi covers nothing.
// Strips may overlap their neighbours or leave gaps between them.
struct TStripSet {
    std::int32_t pitch = 1;      // at least 1
    std::int32_t thickness = 1;  // at least 1
    std::vector<std::int32_t> lo, hi;
    std::vector<std::uint32_t> firstOf{0};  // strip k's intervals: [firstOf[k], firstOf[k + 1])

    void Reset(std::int32_t stripPitch, std::int32_t stripThickness);
    // An interval of the strip being filled; one that starts where the
    // strip's previous interval ends, or ends where it starts, extends it.
    void Add(std::int32_t from, std::int32_t to);
    void EndStrip() { firstOf.push_back(static_cast<std::uint32_t>(lo.size())); }
    std::size_t Strips() const { return firstOf.size() - 1; }
};

// The union of two strip sets: `rows`, strips running along x and stacked
// down from y = 0, and `columns`, strips running along y and stacked right
// from x = 0; either may hold no strip. The same region as uniting one
// rectangle per interval, made in one sweep down the picture from the
// strips' regular stacking instead of a general sweep over rectangles.
// Coordinates across the strips beyond the 32-bit range are cut to it.
TRegion StripRegion(const TStripSet& rows, const TStripSet& columns);

using HRGN = std::unique_ptr<TRegion>;

// The calls the transitions make, as they name them.
HRGN CreateRectRgn(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
// A pixel is inside when its centre (x + 1/2, y + 1/2) is inside the ellipse
// inscribed in the box or on its boundary; exact integer arithmetic. An
// inverted or empty box gives an empty region.
HRGN CreateEllipticRgn(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
// The rectangle with its corners cut by quarter-ellipses of ellipseWidth x
// ellipseHeight, limited to the rectangle's width and height (a negative or
// zero size cuts nothing); the same centre rule. An inverted rectangle
// (left >= right or top >= bottom) gives an empty region.
HRGN CreateRoundRectRgn(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                        std::int32_t ellipseWidth, std::int32_t ellipseHeight);
// Polygon through `count` points, closed. Nonzero winding (WINDING) or
// even-odd (ALTERNATE); a pixel is inside when its centre is, a centre lying
// exactly on an edge belonging to the side right of the edge. Crossings are
// computed exactly and the same way whichever way an edge runs, so polygons
// sharing an edge split its pixels between them. Fewer than three distinct
// points, all points on one line, or a null or short list: empty.
HRGN CreatePolygonRgn(const TPoint* points, int count, TPolyFillMode mode = WINDING);
// Region of the union of `count` rectangles; null when count is 0.
HRGN ExtCreateRegion(const TRect* rects, std::size_t count);
// dst := a <mode> b. dst may be a or b. A null source counts as an error:
// dst keeps its region and RGN_ERROR is returned. Returns the kind of the
// result otherwise.
int CombineRgn(HRGN& dst, const HRGN& a, const HRGN& b, TCombineMode mode);
inline void DeleteObject(HRGN& region) { region.reset(); }
