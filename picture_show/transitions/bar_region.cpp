#include "picture_show/transitions/bar_region.h"

#include <algorithm>

#include "picture_show/transitions/complex_region.h"

namespace {

// One direction of bars, written in its own axes: "along" is the way the
// bars grow (x for rows, y for columns), "across" the way they are stacked.
class BarDirection {
public:
    BarDirection(TComplexRegion& list, bool rows, std::int32_t length, std::int32_t across, std::int32_t e)
        : list_(list), rows_(rows), length_(length), across_(across), e_(e)
    {
    }

    void Add(std::int32_t extent, std::int32_t mode) const
    {
        if (extent <= length_)
            AddFirstPhase(extent, mode);
        else
            AddSecondPhase(extent, mode);
    }

private:
    // Even bars growing; in mode 3 the odd bars grow from the near edge too.
    void AddFirstPhase(std::int32_t extent, std::int32_t mode) const
    {
        if (mode == 0)
            return;
        for (std::int32_t t = 0; t < across_ + e_; t += 2 * e_) {
            switch (mode) {
            case 1:
            case 5: Bar(length_ - extent, length_, t); break;
            case 2:
            case 4: Bar(0, extent, t); break;
            case 3:
                // The rows add the odd bar first, the columns the even one;
                // the union is the same either way.
                if (rows_) {
                    Bar(0, extent, t + e_);
                    Bar(length_ - extent, length_, t);
                } else {
                    Bar(length_ - extent, length_, t);
                    Bar(0, extent, t + e_);
                }
                break;
            default: break;
            }
        }
    }

    // Odd bars growing, each with the whole even bar before it.
    void AddSecondPhase(std::int32_t extent, std::int32_t mode) const
    {
        for (std::int32_t t = e_; t < across_ + e_; t += 2 * e_) {
            switch (mode) {
            case 1:
            case 4: Bar(2 * length_ - extent, length_, t); break;
            case 2:
            case 5: Bar(0, extent - length_, t); break;
            default: break;
            }
            Bar(0, length_, t - e_);
        }
    }

    // The bar that starts at `t` across, from `from` to `to` along.
    void Bar(std::int32_t from, std::int32_t to, std::int32_t t) const
    {
        if (rows_)
            list_.AddRect(from, t, to, t + e_);
        else
            list_.AddRect(t, from, t + e_, to);
    }

    TComplexRegion& list_;
    bool rows_;
    std::int32_t length_, across_, e_;
};

}  // namespace

HRGN CreateBarRgn(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, std::int32_t HorzMode,
                  std::int32_t VertMode)
{
    const std::int32_t e = std::min(W, H) / 50 + 1;
    TComplexRegion list;
    BarDirection(list, true, W, H, e).Add(X, HorzMode);
    BarDirection(list, false, H, W, e).Add(Y, VertMode);
    return list.CreateRegion();
}
