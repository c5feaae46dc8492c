// The polygon families: the new picture shows through one or more
// straight-edged polygons whose corners move with the extents: corner
// triangles, hinged triangles, starbursts, V shapes, bow ties, diagonal
// crosses, diamonds and a zigzag band.
//
// Every member builds one accumulator region (its first polygon, or the
// whole picture), combines each further polygon into it and copies Picture
// through it. No handle is tested: an accumulator the platform failed to
// make leaves the copy unclipped, a further polygon that failed leaves the
// accumulator as it was.
#include <array>
#include <initializer_list>
#include <utility>

#include "picture_show/transitions/families.h"
#include "picture_show/transitions/poly_region.h"
#include "platform/blit.h"
#include "platform/numerics.h"

namespace {

// ---- Corners as data -------------------------------------------------------

// The values of one frame that corners are made of.
enum TFrameValue { kW, kH, kX, kY, kCx, kCy, kHx, kHy, kA, kB, kValueCount };
using TFrameValues = std::array<std::int32_t, kValueCount>;

TFrameValues FrameValuesOf(std::int32_t W, std::int32_t H, std::int32_t X, std::int32_t Y)
{
    TFrameValues v{};
    v[kW] = W;
    v[kH] = H;
    v[kX] = X;
    v[kY] = Y;
    v[kCx] = W / 2;
    v[kCy] = H / 2;
    v[kHx] = X / 2;
    v[kHy] = Y / 2;
    v[kA] = (W - X) / 2;
    v[kB] = (H - Y) / 2;
    return v;
}

// One coordinate: an integer combination of the frame values plus a
// constant, so that the tables below can be written as the corner lists
// they are (`W - 2 * X`, `3 * cx - X`).
struct TLinear {
    std::int32_t constant = 0;
    std::array<std::int8_t, kValueCount> coef{};

    constexpr TLinear(std::int32_t k = 0) : constant(k) {}
    static constexpr TLinear Of(TFrameValue value)
    {
        TLinear t;
        t.coef[value] = 1;
        return t;
    }
    std::int32_t operator()(const TFrameValues& v) const
    {
        std::int32_t sum = constant;
        for (int i = 0; i < kValueCount; ++i)
            sum = WrapAdd(sum, WrapMul(coef[i], v[i]));
        return sum;
    }
};

constexpr TLinear operator+(TLinear a, const TLinear& b)
{
    a.constant += b.constant;
    for (int i = 0; i < kValueCount; ++i)
        a.coef[i] = static_cast<std::int8_t>(a.coef[i] + b.coef[i]);
    return a;
}
constexpr TLinear operator*(std::int32_t k, TLinear a)
{
    a.constant *= k;
    for (int i = 0; i < kValueCount; ++i)
        a.coef[i] = static_cast<std::int8_t>(k * a.coef[i]);
    return a;
}
constexpr TLinear operator-(const TLinear& a) { return -1 * a; }
constexpr TLinear operator-(const TLinear& a, const TLinear& b) { return a + -b; }

struct TCorner {
    TLinear x, y;
};

struct TPolygon {
    int count = 0;
    std::array<TCorner, 4> corners{};
};
constexpr TPolygon Tri(TCorner p, TCorner q, TCorner r) { return {3, {p, q, r, {}}}; }
constexpr TPolygon Quad(TCorner p, TCorner q, TCorner r, TCorner s) { return {4, {p, q, r, s}}; }

struct TPolygonRow {
    int Style;
    bool StartsWithWholePicture;  // the accumulator is (0, 0) to (W, H)
    TCombineMode Mode;            // how the further polygons join it
    int Count;
    std::array<TPolygon, 4> Polygons;
};

constexpr TPolygonRow MakeRow(int style, bool whole, TCombineMode mode, std::initializer_list<TPolygon> polygons)
{
    TPolygonRow row{style, whole, mode, static_cast<int>(polygons.size()), {}};
    int i = 0;
    for (const TPolygon& p : polygons)
        row.Polygons[i++] = p;
    return row;
}
constexpr TPolygonRow One(int style, TPolygon p) { return MakeRow(style, false, RGN_OR, {p}); }
constexpr TPolygonRow Or(int style, std::initializer_list<TPolygon> p) { return MakeRow(style, false, RGN_OR, p); }
constexpr TPolygonRow Xor(int style, std::initializer_list<TPolygon> p) { return MakeRow(style, false, RGN_XOR, p); }
constexpr TPolygonRow WholePictureXor(int style, std::initializer_list<TPolygon> p)
{
    return MakeRow(style, true, RGN_XOR, p);
}

namespace corner_table {

constexpr TLinear W = TLinear::Of(kW), H = TLinear::Of(kH), X = TLinear::Of(kX), Y = TLinear::Of(kY);
constexpr TLinear cx = TLinear::Of(kCx), cy = TLinear::Of(kCy), hx = TLinear::Of(kHx), hy = TLinear::Of(kHy);
constexpr TLinear a = TLinear::Of(kA), b = TLinear::Of(kB);

// cx = W / 2, cy = H / 2, hx = X / 2, hy = Y / 2, a = (W - X) / 2,
// b = (H - Y) / 2; corners in polygon order.
constexpr TPolygonRow kRows[] = {
    // Diagonal reveal: a right triangle in one corner, legs 2X and 2Y.
    One(110, Tri({0, 0}, {2 * X, 0}, {0, 2 * Y})),
    One(111, Tri({W, 0}, {W - 2 * X, 0}, {W, 2 * Y})),
    One(112, Tri({0, H}, {2 * X, H}, {0, H - 2 * Y})),
    One(113, Tri({W, H}, {W - 2 * X, H}, {W, H - 2 * Y})),
    // Diagonal sweep: two triangles hinged at opposite corners.
    Or(114, {Tri({0, H}, {0, 0}, {X, H}), Tri({W, H}, {W, 0}, {W - X, 0})}),
    Or(115, {Tri({W, 0}, {0, 0}, {W, Y}), Tri({W, H}, {0, H}, {0, H - Y})}),
    // Starburst: four triangles from the middle, one per corner.
    Or(116, {Tri({cx, cy}, {0, 0}, {X, 0}), Tri({cx, cy}, {0, H}, {0, H - Y}),
             Tri({cx, cy}, {W, H}, {W - X, H}), Tri({cx, cy}, {W, 0}, {W, Y})}),
    Or(161, {Tri({cx, cy}, {0, 0}, {0, Y}), Tri({cx, cy}, {0, H}, {X, H}),
             Tri({cx, cy}, {W, H}, {W, H - Y}), Tri({cx, cy}, {W, 0}, {W - X, 0})}),
    // V: a triangle standing on the middle of one edge.
    One(153, Tri({0, cy - Y}, {2 * X, cy}, {0, cy + Y})),
    One(154, Tri({W, cy - Y}, {W - 2 * X, cy}, {W, cy + Y})),
    One(155, Tri({cx - X, 0}, {cx, 2 * Y}, {cx + X, 0})),
    One(156, Tri({cx - X, H}, {cx, H - 2 * Y}, {cx + X, H})),
    // Bow tie: two V triangles from opposite edges (tips X deep across,
    // 2Y deep down).
    Or(157, {Tri({0, cy - Y}, {X, cy}, {0, cy + Y}), Tri({W, cy - Y}, {W - X, cy}, {W, cy + Y})}),
    Or(158, {Tri({cx - X, 0}, {cx, 2 * Y}, {cx + X, 0}), Tri({cx - X, H}, {cx, H - 2 * Y}, {cx + X, H})}),
    // Diagonal cross: four triangles on the edge middles, growing (159) or,
    // cut out of the whole picture, shrinking (160).
    Or(159, {Tri({0, cy - hy}, {hx, cy}, {0, cy + hy}), Tri({W, cy - hy}, {W - hx, cy}, {W, cy + hy}),
             Tri({cx - hx, 0}, {cx, hy}, {cx + hx, 0}), Tri({cx - hx, H}, {cx, H - hy}, {cx + hx, H})}),
    WholePictureXor(160, {Tri({0, cy - b}, {a, cy}, {0, cy + b}), Tri({W, cy - b}, {W - a, cy}, {W, cy + b}),
                          Tri({cx - a, 0}, {cx, b}, {cx + a, 0}), Tri({cx - a, H}, {cx, H - b}, {cx + a, H})}),
    // Diamonds centred on (cx, cy): growing, shrinking out of the whole
    // picture, and the ring between a growing and a shrinking one.
    One(165, Quad({cx - X, cy}, {cx, cy - Y}, {cx + X, cy}, {cx, cy + Y})),
    WholePictureXor(166, {Quad({X - cx, cy}, {cx, Y - cy}, {3 * cx - X, cy}, {cx, 3 * cy - Y})}),
    Xor(167, {Quad({-hx, cy}, {cx, -hy}, {2 * cx + hx, cy}, {cx, 2 * cy + hy}),
              Quad({hx, cy}, {cx, hy}, {2 * cx - hx, cy}, {cx, 2 * cy - hy})}),
};

}  // namespace corner_table

using corner_table::kRows;

HRGN PolygonRegion(const TPolygon& polygon, const TFrameValues& v)
{
    std::array<std::int32_t, 8> coords{};
    for (int i = 0; i < polygon.count; ++i) {
        coords[2 * i] = polygon.corners[i].x(v);
        coords[2 * i + 1] = polygon.corners[i].y(v);
    }
    return CreatePolyRgn(std::span(coords.data(), 2 * static_cast<std::size_t>(polygon.count)));
}

void DrawPolygonRow(const TPolygonRow& row, TBitmap& Display, const TBitmap& Picture, std::int32_t W,
                    std::int32_t H, std::int32_t X, std::int32_t Y)
{
    const TFrameValues v = FrameValuesOf(W, H, X, Y);
    int next = 0;
    HRGN accumulator = row.StartsWithWholePicture ? CreateRectRgn(0, 0, W, H) : PolygonRegion(row.Polygons[next++], v);
    for (; next < row.Count; ++next) {
        const HRGN polygon = PolygonRegion(row.Polygons[next], v);
        CombineRgn(accumulator, accumulator, polygon, row.Mode);
    }
    CopyThroughRegion(Display, Picture, accumulator);
}

template <std::size_t I>
void PolygonProc(TBitmap& Display, const TBitmap& Picture, std::int32_t W, std::int32_t H, std::int32_t X,
                 std::int32_t Y, std::int32_t)
{
    DrawPolygonRow(kRows[I], Display, Picture, W, H, X, Y);
}

// ---- Zigzag bands ------------------------------------------------------------

// The zigzag line through (0, m + amp), (step, m - amp), (2 step, m + amp),
// ... (11 step, m - amp), widened by c on either side: twelve corners along
// the top edge left to right, twelve along the bottom edge back. It always
// ends at 11 step, whatever the picture's size. Vertical is the same figure
// with x and y exchanged.
template <bool Vertical>
void Zigzag(TBitmap& Display, const TBitmap& Picture, std::int32_t W, std::int32_t H, std::int32_t X, std::int32_t Y,
            std::int32_t Progress)
{
    const std::int32_t along = Vertical ? H : W, across = Vertical ? W : H;
    const std::int32_t step = along / 10, amp = across / 10, m = across / 2;
    const std::int32_t c = MulDiv(amp, Progress, 100) + (Vertical ? X : Y) / 2;
    const std::int32_t upper[2] = {m + amp - c, m - amp - c};  // odd corners, even corners
    const std::int32_t lower[2] = {m + amp + c, m - amp + c};
    std::array<TPoint, 24> points;
    for (int k = 1; k <= 12; ++k) {
        const std::int32_t t = WrapMul(k - 1, step);
        const std::int32_t u = upper[(k - 1) % 2], l = lower[(k - 1) % 2];
        points[k - 1] = Vertical ? TPoint{u, t} : TPoint{t, u};
        points[24 - k] = Vertical ? TPoint{l, t} : TPoint{t, l};
    }
    const HRGN band = CreatePolygonRgn(points.data(), 24, WINDING);
    CopyThroughRegion(Display, Picture, band);
}

template <std::size_t... I>
constexpr auto MakeRows(std::index_sequence<I...>)
{
    return std::array<TStyleProcRow, sizeof...(I) + 2>{{
        {kRows[I].Style, &PolygonProc<I>}...,
        {162, &Zigzag<false>},  // ZigzagHorizontal
        {163, &Zigzag<true>},   // ZigzagVertical
    }};
}

constexpr auto kProcRows = MakeRows(std::make_index_sequence<std::size(kRows)>{});

}  // namespace

std::span<const TStyleProcRow> PolygonRows() { return kProcRows; }
