#pragma once
// A family kept as a table: each row holds its style number and the
// geometry that differs, and one drawing function takes the row.
// RowProcs turns such a table into rows of the style table, one plain
// procedure per row, so the family's code reads like its table.
//
//   constexpr TMyRow kRows[] = {{128, ...}, {129, ...}};
//   void Draw(const TMyRow&, TBitmap&, const TBitmap&, W, H, X, Y, Progress);
//   constexpr auto kProcs = RowProcs<kRows, Draw>();

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

#include "picture_show/transitions/transition_contract.h"

namespace row_procs_detail {

template <const auto& Rows, auto Draw, std::size_t I>
void Proc(TBitmap& display, const TBitmap& picture, std::int32_t w, std::int32_t h, std::int32_t x, std::int32_t y,
          std::int32_t progress)
{
    Draw(Rows[I], display, picture, w, h, x, y, progress);
}

template <const auto& Rows, auto Draw, std::size_t... I>
constexpr std::array<TStyleProcRow, sizeof...(I)> Make(std::index_sequence<I...>)
{
    return {{{Rows[I].Style, &Proc<Rows, Draw, I>}...}};
}

}  // namespace row_procs_detail

template <const auto& Rows, auto Draw>
constexpr auto RowProcs()
{
    return row_procs_detail::Make<Rows, Draw>(std::make_index_sequence<std::size(Rows)>{});
}

// The rows of two tables as one.
template <std::size_t A, std::size_t B>
constexpr std::array<TStyleProcRow, A + B> JoinRows(const std::array<TStyleProcRow, A>& a,
                                                    const std::array<TStyleProcRow, B>& b)
{
    std::array<TStyleProcRow, A + B> all{};
    for (std::size_t i = 0; i < A; ++i)
        all[i] = a[i];
    for (std::size_t i = 0; i < B; ++i)
        all[A + i] = b[i];
    return all;
}
