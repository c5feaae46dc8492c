#include "platform/region.h"

#include "platform/region_bands.h"

#include <algorithm>
#include <atomic>

// Span algebra on banded rectangle lists. A band is a run of rectangles with
// one top and bottom; its x-spans are what the operations below work on.

namespace {

using region_detail::BandWriter;
using region_detail::MergeSortedSpans;
using region_detail::Span;

std::atomic<long> g_liveRegions{0};

// Spans of the band of `rects` starting at index `i`.
std::size_t BandEnd(const std::vector<TRect>& rects, std::size_t i)
{
    std::size_t j = i;
    while (j < rects.size() && rects[j].Top == rects[i].Top)
        ++j;
    return j;
}

bool Keep(bool inA, bool inB, TCombineMode mode)
{
    switch (mode) {
    case RGN_AND: return inA && inB;
    case RGN_OR: return inA || inB;
    case RGN_XOR: return inA != inB;
    case RGN_DIFF: return inA && !inB;
    case RGN_COPY: return inA;
    }
    return false;
}

// Combines the spans of one band of a (a[ia, ea)) and one of b.
void CombineSpans(const TRect* a, std::size_t na, const TRect* b, std::size_t nb, TCombineMode mode,
                  std::vector<Span>& out)
{
    out.clear();
    std::size_t i = 0, j = 0;
    bool inA = false, inB = false;
    std::int32_t start = 0;
    bool open = false;
    // Walk the edges of both span lists in x order.
    while (i < 2 * na || j < 2 * nb) {
        std::int32_t ea = i < 2 * na ? ((i & 1) ? a[i / 2].Right : a[i / 2].Left) : INT32_MAX;
        std::int32_t eb = j < 2 * nb ? ((j & 1) ? b[j / 2].Right : b[j / 2].Left) : INT32_MAX;
        std::int32_t x = std::min(ea, eb);
        if (i < 2 * na && ea == x) {
            inA = !(i & 1);
            ++i;
        }
        if (j < 2 * nb && eb == x) {
            inB = !(j & 1);
            ++j;
        }
        bool keep = Keep(inA, inB, mode);
        if (keep && !open) {
            start = x;
            open = true;
        } else if (!keep && open) {
            if (!out.empty() && out.back().r == start)
                out.back().r = x;
            else if (x > start)
                out.push_back({start, x});
            open = false;
        }
    }
}

}  // namespace

namespace region_detail {

void BandWriter::Append(std::int32_t top, std::int32_t bottom, std::span<const Span> spans)
{
    if (spans.empty() || top >= bottom)
        return;
    if (!out_.empty()) {
        const std::size_t n = out_.size() - lastBandStart_;
        if (out_[lastBandStart_].Bottom == top && n == spans.size()) {
            bool same = true;
            for (std::size_t i = 0; i < n && same; ++i)
                same = out_[lastBandStart_ + i].Left == spans[i].l && out_[lastBandStart_ + i].Right == spans[i].r;
            if (same) {
                for (std::size_t i = lastBandStart_; i < out_.size(); ++i)
                    out_[i].Bottom = bottom;
                return;
            }
        }
    }
    lastBandStart_ = out_.size();
    for (const Span& s : spans)
        out_.push_back({s.l, top, s.r, bottom});
}

void MergeSortedSpans(std::vector<Span>& spans)
{
    std::size_t w = 0;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        if (w > 0 && spans[i].l <= spans[w - 1].r)
            spans[w - 1].r = std::max(spans[w - 1].r, spans[i].r);
        else
            spans[w++] = spans[i];
    }
    spans.resize(w);
}

}  // namespace region_detail

TRegion::TRegion() { g_liveRegions.fetch_add(1, std::memory_order_relaxed); }
TRegion::~TRegion() { g_liveRegions.fetch_sub(1, std::memory_order_relaxed); }
TRegion::TRegion(const TRegion& o) : rects_(o.rects_) { g_liveRegions.fetch_add(1, std::memory_order_relaxed); }
TRegion& TRegion::operator=(const TRegion& o) = default;
TRegion::TRegion(TRegion&& o) noexcept : rects_(std::move(o.rects_)) { g_liveRegions.fetch_add(1, std::memory_order_relaxed); }
TRegion& TRegion::operator=(TRegion&& o) noexcept = default;

long TRegion::LiveCount() { return g_liveRegions.load(std::memory_order_relaxed); }

TRect TRegion::Bounds() const
{
    if (rects_.empty())
        return {};
    TRect b{rects_.front().Left, rects_.front().Top, rects_.front().Right, rects_.back().Bottom};
    for (const TRect& r : rects_) {
        b.Left = std::min(b.Left, r.Left);
        b.Right = std::max(b.Right, r.Right);
    }
    return b;
}

bool TRegion::Contains(std::int32_t x, std::int32_t y) const
{
    for (const TRect& r : rects_)
        if (y >= r.Top && y < r.Bottom && x >= r.Left && x < r.Right)
            return true;
    return false;
}

TRegion TRegion::FromRect(const TRect& r)
{
    TRegion region;
    if (!r.IsEmpty())
        region.rects_.push_back(r);
    return region;
}

TRegion TRegion::FromBands(std::vector<TRect> banded)
{
    TRegion region;
    region.rects_ = std::move(banded);
    return region;
}

TRegion TRegion::FromRects(const TRect* rects, std::size_t count)
{
    // Sweep over the distinct top and bottom edges; between two edges the
    // active rectangles' x-spans, sorted and merged, form one band.
    std::vector<TRect> valid;
    valid.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        if (!rects[i].IsEmpty())
            valid.push_back(rects[i]);
    TRegion region;
    if (valid.empty())
        return region;
    std::sort(valid.begin(), valid.end(), [](const TRect& a, const TRect& b) { return a.Top < b.Top; });
    std::vector<std::int32_t> edges;
    edges.reserve(valid.size() * 2);
    for (const TRect& r : valid) {
        edges.push_back(r.Top);
        edges.push_back(r.Bottom);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<TRect> active;
    std::vector<Span> spans;
    BandWriter out;
    std::size_t next = 0;
    for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
        const std::int32_t top = edges[e], bottom = edges[e + 1];
        std::erase_if(active, [top](const TRect& r) { return r.Bottom <= top; });
        while (next < valid.size() && valid[next].Top <= top)
            active.push_back(valid[next++]);
        if (active.empty())
            continue;
        spans.clear();
        for (const TRect& r : active)
            spans.push_back({r.Left, r.Right});
        std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.l < b.l; });
        MergeSortedSpans(spans);
        out.Append(top, bottom, spans);
    }
    region.rects_ = out.Take();
    return region;
}

TRegion CombineRegions(const TRegion& a, const TRegion& b, TCombineMode mode)
{
    if (mode == RGN_COPY)
        return a;
    const std::vector<TRect>& ra = a.Rects();
    const std::vector<TRect>& rb = b.Rects();
    BandWriter out;
    std::vector<Span> spans;
    std::size_t ia = 0, ib = 0;
    // Current y; advance to the next band edge of either region each step.
    std::int32_t y = INT32_MIN;
    if (!ra.empty())
        y = ra.front().Top;
    if (!rb.empty())
        y = ra.empty() ? rb.front().Top : std::min(y, rb.front().Top);
    while (ia < ra.size() || ib < rb.size()) {
        while (ia < ra.size() && ra[ia].Bottom <= y)
            ia = BandEnd(ra, ia);
        while (ib < rb.size() && rb[ib].Bottom <= y)
            ib = BandEnd(rb, ib);
        if (ia >= ra.size() && ib >= rb.size())
            break;
        const std::size_t ea = ia < ra.size() ? BandEnd(ra, ia) : ia;
        const std::size_t eb = ib < rb.size() ? BandEnd(rb, ib) : ib;
        const bool aActive = ia < ra.size() && ra[ia].Top <= y;
        const bool bActive = ib < rb.size() && rb[ib].Top <= y;
        // The next y where something changes.
        std::int32_t next = INT32_MAX;
        if (ia < ra.size())
            next = std::min(next, aActive ? ra[ia].Bottom : ra[ia].Top);
        if (ib < rb.size())
            next = std::min(next, bActive ? rb[ib].Bottom : rb[ib].Top);
        if (!aActive && !bActive) {
            y = next;
            continue;
        }
        CombineSpans(aActive ? &ra[ia] : nullptr, aActive ? ea - ia : 0, bActive ? &rb[ib] : nullptr,
                     bActive ? eb - ib : 0, mode, spans);
        out.Append(y, next, spans);
        y = next;
    }
    return TRegion::FromBands(out.Take());
}

HRGN CreateRectRgn(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    return std::make_unique<TRegion>(TRegion::FromRect({left, top, right, bottom}));
}

HRGN ExtCreateRegion(const TRect* rects, std::size_t count)
{
    if (count == 0)
        return nullptr;
    return std::make_unique<TRegion>(TRegion::FromRects(rects, count));
}

int CombineRgn(HRGN& dst, const HRGN& a, const HRGN& b, TCombineMode mode)
{
    if (!a || (!b && mode != RGN_COPY))
        return RGN_ERROR;
    // RGN_COPY may come without a second source. No static empty region
    // stands in for it: it would count as a live region for good.
    TRegion result = b ? CombineRegions(*a, *b, mode) : *a;
    if (!dst)
        dst = std::make_unique<TRegion>(std::move(result));
    else
        *dst = std::move(result);
    if (dst->IsEmpty())
        return NULLREGION;
    return dst->Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
