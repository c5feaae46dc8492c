#pragma once
// Private to the region code: spans of one band and the writer that appends
// bands top to bottom in canonical form. Not part of the public interface.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/region.h"

namespace region_detail {

struct Span {
    std::int32_t l, r;
    bool operator==(const Span&) const = default;
};

// Spans sorted by left edge, possibly overlapping or touching, become
// disjoint, non-touching spans, in place.
inline void UniteSortedSpans(std::vector<Span>& spans)
{
    std::size_t n = 0;
    for (const Span& s : spans) {
        if (n > 0 && s.l <= spans[n - 1].r)
            spans[n - 1].r = std::max(spans[n - 1].r, s.r);
        else
            spans[n++] = s;
    }
    spans.resize(n);
}

// out := the union of two sorted, united span lists.
inline void UniteSpanLists(const std::vector<Span>& a, const std::vector<Span>& b, std::vector<Span>& out)
{
    out.clear();
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        const Span s = j == b.size() || (i < a.size() && a[i].l <= b[j].l) ? a[i++] : b[j++];
        if (!out.empty() && s.l <= out.back().r)
            out.back().r = std::max(out.back().r, s.r);
        else
            out.push_back(s);
    }
}

// Collects bands in increasing y. Each band's spans must be sorted, disjoint
// and non-touching; a band merges into the one above when they meet and
// carry the same spans, so rows written one at a time still come out
// canonical.
class BandWriter {
public:
    BandWriter() = default;
    // Writes into `storage`, reusing its capacity (its contents are dropped).
    explicit BandWriter(std::vector<TRect> storage);

    void Append(std::int32_t top, std::int32_t bottom, std::span<const Span> spans);
    // The same for a band given as rectangles (their tops and bottoms are
    // replaced by `top` and `bottom`).
    void AppendRow(std::int32_t top, std::int32_t bottom, const TRect* band, std::size_t count);
    // The part of the canonical band list `src` that lies in [top, bottom),
    // copied in bulk: only its first band is compared with what is already
    // written.
    void AppendBands(const std::vector<TRect>& src, std::int32_t top, std::int32_t bottom);

    std::vector<TRect> Take() { return std::move(out_); }
    const std::vector<TRect>& Written() const { return out_; }

private:
    template <class Get>
    bool ExtendsLast(std::int32_t top, std::int32_t bottom, std::size_t count, Get get);

    std::vector<TRect> out_;
    std::size_t lastBandStart_ = 0;
};

// Lets the region code fill a region's rectangle list in place.
struct Access {
    static std::vector<TRect>& Rects(TRegion& region);
};

}  // namespace region_detail
