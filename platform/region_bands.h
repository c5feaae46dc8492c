#pragma once
// Private to the region code: spans of one band, the writer that appends
// bands top to bottom in canonical form, and the sweep that the builders
// share. Not part of the public interface.

#include <algorithm>
#include <climits>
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

// The written bands as a region of their exact size; the writer's list goes
// back to `keep`, so the next call on this thread writes into its capacity
// instead of growing a fresh list.
TRegion ExactCopy(BandWriter& out, std::vector<TRect>& keep);

// Sweep events (anything with a 32-bit `y`) in increasing y; the order of
// events with equal y is left open, and sorted input is not looked for (the
// builders' events come in rectangle order, top and bottom in turn). The edges of a frame's rectangles lie in
// a range not much wider than the picture, so a counting sort usually does;
// a range much wider than the number of events would make its table cost
// more than sorting.
template <class Event>
void SortEventsByY(std::vector<Event>& events, std::vector<Event>& spare, std::vector<std::uint32_t>& counts)
{
    if (events.empty())
        return;
    std::int32_t lo = events.front().y, hi = lo;
    for (const Event& ev : events) {
        lo = std::min(lo, ev.y);
        hi = std::max(hi, ev.y);
    }
    const std::uint64_t range = std::uint64_t(std::int64_t(hi) - lo) + 1;
    if (range > 4 * events.size() + 4096) {
        std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.y < b.y; });
        return;
    }
    counts.assign(range + 1, 0);
    for (const Event& ev : events)
        ++counts[std::uint64_t(std::int64_t(ev.y) - lo) + 1];
    for (std::size_t i = 1; i < counts.size(); ++i)
        counts[i] += counts[i - 1];
    spare.resize(events.size());
    for (const Event& ev : events)
        spare[counts[std::uint64_t(std::int64_t(ev.y) - lo)]++] = ev;
    events.swap(spare);
}

inline constexpr std::int64_t kNoEdge = INT64_MAX;

inline std::int32_t Clamp32(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// The sweep the builders share: down the plane from the source's first edge,
// one band from each edge to the next, its spans as the source gives them.
// A source has
//   FirstEdge()   the topmost edge, or kNoEdge when it has none;
//   Advance(y)    takes in every edge at or above y;
//   NextEdge()    the first edge below y, or kNoEdge;
//   Spans(out)    the spans of the band [y, NextEdge()): sorted, disjoint and
//                 non-touching, possibly none.
template <class Source>
void SweepBands(Source& source, std::vector<Span>& spans, BandWriter& out)
{
    for (std::int64_t y = source.FirstEdge(); y != kNoEdge;) {
        source.Advance(y);
        const std::int64_t next = source.NextEdge();
        if (next == kNoEdge)
            break;
        source.Spans(spans);
        out.Append(Clamp32(y), Clamp32(next), spans);
        y = next;
    }
}

}  // namespace region_detail
