#pragma once
// Transitions that are nothing but a few block transfers, written as tables.
//
// A family file lists one row per style: the style number and its plan, the
// transfers of one frame in the order they are made, each rectangle an
// expression of W, H, X, Y (and their halves hw, hh, hx, hy). TRANSFERS(...)
// turns such a list into a function of the frame's geometry, so a row reads
// like
//     {1, TRANSFERS(Stretch(Whole, {W - X, 0, X, H}))},  // ExpandFromRight
// PlanProcRows<kTable>() then makes one transition procedure per row.
//
// Blocks are (left, top, width, height); a negative width or height is kept
// as given, since StretchBlt mirrors on it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "picture_show/transitions/shading.h"
#include "picture_show/transitions/transition_contract.h"
#include "platform/blit.h"

namespace transfer_plan {

struct TBlock {
    std::int32_t Left, Top, Width, Height;
};

struct TOrigin {
    std::int32_t Left, Top;
};

// The geometry every plan is written in; the halves are those of integer
// division (all values are >= 0 under the procedure contract).
struct TFrameGeometry {
    std::int32_t W, H, X, Y;
    std::int32_t hw, hh, hx, hy;
};

constexpr TFrameGeometry GeometryOf(std::int32_t W, std::int32_t H, std::int32_t X, std::int32_t Y)
{
    return {W, H, X, Y, W / 2, H / 2, X / 2, Y / 2};
}

enum class TStepKind : std::uint8_t { Copy, Stretch, ShadeColumns, ShadeRows };

// One step of a plan. Copy: Source block to Dest's origin, unscaled.
// Stretch: Source block into Dest block. Shade: Dest.Left / Dest.Width
// (columns) or Dest.Top / Dest.Height (rows) is the band, Amount the depth.
struct TStep {
    TStepKind Kind;
    TBlock Source;
    TBlock Dest;
    std::uint8_t Amount;
};

inline constexpr std::size_t kMaxSteps = 4;

struct TPlan {
    std::array<TStep, kMaxSteps> Steps;
    std::size_t Count;
};

constexpr TStep Copy(TBlock source, TOrigin to)
{
    return {TStepKind::Copy, source, {to.Left, to.Top, source.Width, source.Height}, 0};
}
constexpr TStep InPlace(TBlock block) { return Copy(block, {block.Left, block.Top}); }
constexpr TStep Stretch(TBlock source, TBlock dest) { return {TStepKind::Stretch, source, dest, 0}; }
constexpr TStep ShadeColumnBand(std::uint8_t amount, std::int32_t first, std::int32_t width)
{
    return {TStepKind::ShadeColumns, {}, {first, 0, width, 0}, amount};
}
constexpr TStep ShadeRowBand(std::uint8_t amount, std::int32_t first, std::int32_t height)
{
    return {TStepKind::ShadeRows, {}, {0, first, 0, height}, amount};
}

template <class... Steps>
constexpr TPlan MakePlan(const Steps&... steps)
{
    static_assert(sizeof...(Steps) >= 1 && sizeof...(Steps) <= kMaxSteps);
    return TPlan{{steps...}, sizeof...(Steps)};
}

using TPlanOf = TPlan (*)(const TFrameGeometry&);

struct TPlanRow {
    int Style;
    TPlanOf Plan;
};

inline void RunPlan(const TPlan& plan, TBitmap& Display, const TBitmap& Picture)
{
    for (std::size_t i = 0; i < plan.Count; ++i) {
        const TStep& s = plan.Steps[i];
        switch (s.Kind) {
        case TStepKind::Copy:
            BitBlt(Display, s.Dest.Left, s.Dest.Top, s.Source.Width, s.Source.Height, Picture, s.Source.Left,
                   s.Source.Top);
            break;
        case TStepKind::Stretch:
            StretchBlt(Display, s.Dest.Left, s.Dest.Top, s.Dest.Width, s.Dest.Height, Picture, s.Source.Left,
                       s.Source.Top, s.Source.Width, s.Source.Height);
            break;
        case TStepKind::ShadeColumns:
            ShadeColumns(Display, s.Amount, s.Dest.Left, s.Dest.Width);
            break;
        case TStepKind::ShadeRows:
            ShadeRows(Display, s.Amount, s.Dest.Top, s.Dest.Height);
            break;
        }
    }
}

// The transition procedure of row I of Rows.
template <const auto& Rows, std::size_t I>
void PlanProc(TBitmap& Display, const TBitmap& Picture, std::int32_t W, std::int32_t H, std::int32_t X,
              std::int32_t Y, std::int32_t /*Progress*/)
{
    RunPlan(Rows[I].Plan(GeometryOf(W, H, X, Y)), Display, Picture);
}

template <const auto& Rows, std::size_t... I>
constexpr std::array<TStyleProcRow, sizeof...(I)> PlanProcRowsOf(std::index_sequence<I...>)
{
    return {{{Rows[I].Style, &PlanProc<Rows, I>}...}};
}

// One style table row per plan row.
template <const auto& Rows>
constexpr auto PlanProcRows()
{
    return PlanProcRowsOf<Rows>(std::make_index_sequence<std::size(Rows)>{});
}

// Several row arrays as one.
template <std::size_t... N>
constexpr std::array<TStyleProcRow, (N + ...)> JoinRows(const std::array<TStyleProcRow, N>&... parts)
{
    std::array<TStyleProcRow, (N + ...)> all{};
    std::size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), all.begin() + at), at += N), ...);
    return all;
}

}  // namespace transfer_plan

// The names a plan is written in, for the TRANSFERS macro.
#define VG_PLAN_NAMES(g)                                                                                  \
    [[maybe_unused]] const std::int32_t W = (g).W, H = (g).H, X = (g).X, Y = (g).Y;                       \
    [[maybe_unused]] const std::int32_t hw = (g).hw, hh = (g).hh, hx = (g).hx, hy = (g).hy;               \
    [[maybe_unused]] const ::transfer_plan::TBlock Whole{0, 0, (g).W, (g).H}

// A plan: the steps of one frame, written with W, H, X, Y, hw, hh, hx, hy
// and Whole (the source rectangle (0, 0, W, H)).
#define TRANSFERS(...)                                                            \
    [](const ::transfer_plan::TFrameGeometry& vg_geometry) -> ::transfer_plan::TPlan { \
        VG_PLAN_NAMES(vg_geometry);                                               \
        return ::transfer_plan::MakePlan(__VA_ARGS__);                            \
    }
