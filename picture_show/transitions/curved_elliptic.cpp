// The curved and elliptic reveals: the new picture shows through one rounded
// rectangle, made afresh on every frame.
//
// The curved members move a rounded rectangle far larger than the picture in
// from an edge (ellipses 2W x 2W or 2H x 2H) or a corner (2W x 2H), so the
// boundary between new and old is a curve; 84 grows a near-ellipse out of
// the centre and 85 closes in around a shrinking one. No handle is tested:
// when the platform makes no region the copy runs unclipped.
#include "picture_show/transitions/families.h"
#include "platform/blit.h"

namespace {

struct TRoundRect {
    std::int32_t Left, Top, Right, Bottom, EllipseWidth, EllipseHeight;
};

// The edge members lead by 2X (2Y) and keep their far edge 2W (2H) beyond
// the edge they start from; the corner members lead by 3X / 2 and 3Y / 2.
TRoundRect CurvedRevealFromLeft(std::int32_t W, std::int32_t H, std::int32_t X, std::int32_t)
{
    return {-2 * W, 0, 2 * X, H + 1, 2 * W, 2 * W};
}
TRoundRect CurvedRevealFromRight(std::int32_t W, std::int32_t H, std::int32_t X, std::int32_t)
{
    return {W - 2 * X, 0, 3 * W, H + 1, 2 * W, 2 * W};
}
TRoundRect CurvedRevealFromTop(std::int32_t W, std::int32_t H, std::int32_t, std::int32_t Y)
{
    return {0, -2 * H, W + 1, 2 * Y, 2 * H, 2 * H};
}
TRoundRect CurvedRevealFromBottom(std::int32_t W, std::int32_t H, std::int32_t, std::int32_t Y)
{
    return {0, H - 2 * Y, W + 1, 3 * H, 2 * H, 2 * H};
}
TRoundRect CurvedRevealFromTopLeft(std::int32_t W, std::int32_t H, std::int32_t X, std::int32_t Y)
{
    return {-W, -H, (3 * X) / 2, (3 * Y) / 2, 2 * W, 2 * H};
}
TRoundRect CurvedRevealFromTopRight(std::int32_t W, std::int32_t H, std::int32_t X, std::int32_t Y)
{
    return {W - (3 * X) / 2, -H, 2 * W, (3 * Y) / 2, 2 * W, 2 * H};
}
TRoundRect CurvedRevealFromBottomLeft(std::int32_t W, std::int32_t H, std::int32_t X, std::int32_t Y)
{
    return {-W, H - (3 * Y) / 2, (3 * X) / 2, 2 * H, 2 * W, 2 * H};
}
TRoundRect CurvedRevealFromBottomRight(std::int32_t W, std::int32_t H, std::int32_t X, std::int32_t Y)
{
    return {W - (3 * X) / 2, H - (3 * Y) / 2, 2 * W, 2 * H, 2 * W, 2 * H};
}
// 2X by 2Y about (W / 2, H / 2), its ellipse nine tenths of that.
TRoundRect EllipticRevealOutFromCentre(std::int32_t W, std::int32_t H, std::int32_t X, std::int32_t Y)
{
    return {W / 2 - X, H / 2 - Y, W / 2 + X, H / 2 + Y, (9 * X) / 5, (9 * Y) / 5};
}

template <TRoundRect (*Shape)(std::int32_t, std::int32_t, std::int32_t, std::int32_t)>
void ThroughRoundRect(TBitmap& Display, const TBitmap& Picture, std::int32_t W, std::int32_t H, std::int32_t X,
                      std::int32_t Y, std::int32_t)
{
    const TRoundRect r = Shape(W, H, X, Y);
    const HRGN region = CreateRoundRectRgn(r.Left, r.Top, r.Right, r.Bottom, r.EllipseWidth, r.EllipseHeight);
    CopyThroughRegion(Display, Picture, region);
}

// The picture less a rounded hole about (W / 2, H / 2) whose half-width
// 2 * (W / 2) - X shrinks to about 0. The far edges use 3 * (W / 2), so on
// an odd width the hole at X = W is inverted: the region maker takes that as
// empty, and the last frame shows the whole new picture.
void EllipticRevealInToCentre(TBitmap& Display, const TBitmap& Picture, std::int32_t W, std::int32_t H,
                              std::int32_t X, std::int32_t Y, std::int32_t)
{
    HRGN region = CreateRectRgn(0, 0, W, H);
    HRGN hole = CreateRoundRectRgn(X - W / 2, Y - H / 2, 3 * (W / 2) - X, 3 * (H / 2) - Y, (9 * (W - X)) / 5,
                                   (9 * (H - Y)) / 5);
    CombineRgn(region, region, hole, RGN_XOR);
    DeleteObject(hole);
    CopyThroughRegion(Display, Picture, region);
}

constexpr TStyleProcRow kRows[] = {
    {58, ThroughRoundRect<CurvedRevealFromLeft>},
    {59, ThroughRoundRect<CurvedRevealFromRight>},
    {69, ThroughRoundRect<CurvedRevealFromTop>},
    {70, ThroughRoundRect<CurvedRevealFromBottom>},
    {80, ThroughRoundRect<CurvedRevealFromTopLeft>},
    {81, ThroughRoundRect<CurvedRevealFromTopRight>},
    {82, ThroughRoundRect<CurvedRevealFromBottomLeft>},
    {83, ThroughRoundRect<CurvedRevealFromBottomRight>},
    {84, ThroughRoundRect<EllipticRevealOutFromCentre>},
    {85, EllipticRevealInToCentre},
};

}  // namespace

std::span<const TStyleProcRow> CurvedEllipticRows() { return kRows; }
