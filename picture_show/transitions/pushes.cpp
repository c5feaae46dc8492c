// Pushes: the new picture enters from one edge and the old frame makes room
// inside Display itself, either moving along by the same distance (plain)
// or squeezed into the space left (squeeze). Two transfers per frame, in
// this order: make room (Display onto Display; the transfers read their
// whole source before writing), then bring in the strip of Picture at its
// leading edge. The entering picture is never scaled.
#include "picture_show/transitions/families.h"
#include "picture_show/transitions/row_procs.h"
#include "platform/blit.h"

namespace {

enum class TAxis { Horizontal, Vertical };  // moves by X, or by Y
enum class TRoom { Move, Squeeze };
enum class TMotion { Forward, Backward };   // right or down, left or up

struct TPushRow {
    int Style;
    TAxis Axis;
    TRoom Room;
    TMotion Motion;
};

constexpr TPushRow kPushes[] = {
    {128, TAxis::Horizontal, TRoom::Move, TMotion::Forward},
    {129, TAxis::Horizontal, TRoom::Move, TMotion::Backward},
    {130, TAxis::Horizontal, TRoom::Squeeze, TMotion::Forward},
    {131, TAxis::Horizontal, TRoom::Squeeze, TMotion::Backward},
    {132, TAxis::Vertical, TRoom::Move, TMotion::Forward},
    {133, TAxis::Vertical, TRoom::Move, TMotion::Backward},
    {134, TAxis::Vertical, TRoom::Squeeze, TMotion::Forward},
    {135, TAxis::Vertical, TRoom::Squeeze, TMotion::Backward},
};

// A band across the picture: `offset` and `length` along the axis of motion,
// the whole picture across it. (left, top, width, height).
struct TBand {
    std::int32_t x, y, w, h;
};

TBand Band(TAxis axis, std::int32_t offset, std::int32_t length, std::int32_t w, std::int32_t h)
{
    return axis == TAxis::Horizontal ? TBand{offset, 0, length, h} : TBand{0, offset, w, length};
}

void DrawPush(const TPushRow& row, TBitmap& display, const TBitmap& picture, std::int32_t w, std::int32_t h,
              std::int32_t x, std::int32_t y, std::int32_t)
{
    const bool horizontal = row.Axis == TAxis::Horizontal;
    const bool forward = row.Motion == TMotion::Forward;
    const std::int32_t n = horizontal ? w : h;  // size along the motion
    const std::int32_t e = horizontal ? x : y;  // distance moved

    // 1. Make room: the old frame goes to the far side, n - e long.
    const TBand room = Band(row.Axis, forward ? e : 0, n - e, w, h);
    if (row.Room == TRoom::Move) {
        const TBand kept = Band(row.Axis, forward ? 0 : e, n - e, w, h);
        BitBlt(display, room.x, room.y, room.w, room.h, display, kept.x, kept.y);
    } else {
        StretchBlt(display, room.x, room.y, room.w, room.h, display, 0, 0, w, h);
    }

    // 2. Bring in Picture's leading strip, e long, at the near side.
    const TBand in = Band(row.Axis, forward ? 0 : n - e, e, w, h);
    const TBand strip = Band(row.Axis, forward ? n - e : 0, e, w, h);
    BitBlt(display, in.x, in.y, in.w, in.h, picture, strip.x, strip.y);
}

constexpr auto kRows = RowProcs<kPushes, DrawPush>();

}  // namespace

std::span<const TStyleProcRow> PushRows() { return kRows; }
