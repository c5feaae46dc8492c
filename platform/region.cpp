#include "platform/region.h"

#include <algorithm>
#include <atomic>
#include <climits>

#include "platform/region_bands.h"

// Span algebra on banded rectangle lists. A band is a run of rectangles with
// one top and bottom; its x-spans are what the operations below work on.

namespace {

using region_detail::BandWriter;
using region_detail::kNoEdge;
using region_detail::Span;

std::atomic<long> g_liveRegions{0};

// Index one past the band that starts at `i`.
std::size_t BandEnd(const std::vector<TRect>& rects, std::size_t i)
{
    std::size_t j = i;
    while (j < rects.size() && rects[j].Top == rects[i].Top)
        ++j;
    return j;
}

// Index of the first band that ends below y (bottoms never decrease along a
// band list).
std::size_t FirstBandEndingAfter(const std::vector<TRect>& rects, std::int32_t y)
{
    return static_cast<std::size_t>(
        std::partition_point(rects.begin(), rects.end(), [y](const TRect& r) { return r.Bottom <= y; }) -
        rects.begin());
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

// Combines the spans of one band of a (na rectangles) and one of b.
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
        const std::int32_t ea = i < 2 * na ? ((i & 1) ? a[i / 2].Right : a[i / 2].Left) : INT32_MAX;
        const std::int32_t eb = j < 2 * nb ? ((j & 1) ? b[j / 2].Right : b[j / 2].Left) : INT32_MAX;
        const std::int32_t x = std::min(ea, eb);
        if (i < 2 * na && ea == x) {
            inA = !(i & 1);
            ++i;
        }
        if (j < 2 * nb && eb == x) {
            inB = !(j & 1);
            ++j;
        }
        const bool keep = Keep(inA, inB, mode);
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

// The rows [yLo, yHi) where both regions may have pixels, band by band: the
// two band lists walked side by side.
class OverlapSweep {
public:
    OverlapSweep(const std::vector<TRect>& ra, const std::vector<TRect>& rb, std::int32_t yLo, std::int32_t yHi,
                 TCombineMode mode)
        : ra_(ra), rb_(rb), yLo_(yLo), yHi_(yHi), mode_(mode), ia_(FirstBandEndingAfter(ra, yLo)),
          ib_(FirstBandEndingAfter(rb, yLo))
    {
    }

    std::int64_t FirstEdge() const { return yLo_; }
    void Advance(std::int64_t y)
    {
        y_ = static_cast<std::int32_t>(y);
        while (ia_ < ra_.size() && ra_[ia_].Bottom <= y_)
            ia_ = BandEnd(ra_, ia_);
        while (ib_ < rb_.size() && rb_[ib_].Bottom <= y_)
            ib_ = BandEnd(rb_, ib_);
        aActive_ = ia_ < ra_.size() && ra_[ia_].Top <= y_;
        bActive_ = ib_ < rb_.size() && rb_[ib_].Top <= y_;
    }
    std::int64_t NextEdge() const
    {
        if (y_ >= yHi_)
            return kNoEdge;
        std::int32_t next = yHi_;
        if (ia_ < ra_.size())
            next = std::min(next, aActive_ ? ra_[ia_].Bottom : ra_[ia_].Top);
        if (ib_ < rb_.size())
            next = std::min(next, bActive_ ? rb_[ib_].Bottom : rb_[ib_].Top);
        return next;
    }
    void Spans(std::vector<Span>& out) const
    {
        if (!aActive_ && !bActive_) {
            out.clear();
            return;
        }
        const std::size_t na = aActive_ ? BandEnd(ra_, ia_) - ia_ : 0;
        const std::size_t nb = bActive_ ? BandEnd(rb_, ib_) - ib_ : 0;
        CombineSpans(aActive_ ? &ra_[ia_] : nullptr, na, bActive_ ? &rb_[ib_] : nullptr, nb, mode_, out);
    }

private:
    const std::vector<TRect>& ra_;
    const std::vector<TRect>& rb_;
    const std::int32_t yLo_, yHi_;
    const TCombineMode mode_;
    std::size_t ia_, ib_;
    std::int32_t y_ = 0;
    bool aActive_ = false, bActive_ = false;
};

// a <mode> b into `out`. Rows that only one region reaches are copied in
// bulk (or dropped), so uniting a small region into a large one costs the
// span work of the rows the small one covers plus one block copy.
void Combine(const TRegion& a, const TRegion& b, TCombineMode mode, BandWriter& out, std::vector<Span>& spans)
{
    const std::vector<TRect>& ra = a.Rects();
    const std::vector<TRect>& rb = b.Rects();
    if (mode == RGN_COPY) {
        out.AppendBands(ra, INT32_MIN, INT32_MAX);
        return;
    }
    const bool keepAlone_a = mode != RGN_AND;                     // rows only a reaches
    const bool keepAlone_b = mode == RGN_OR || mode == RGN_XOR;   // rows only b reaches
    if (ra.empty() || rb.empty()) {
        if (!ra.empty() && keepAlone_a)
            out.AppendBands(ra, INT32_MIN, INT32_MAX);
        if (!rb.empty() && keepAlone_b)
            out.AppendBands(rb, INT32_MIN, INT32_MAX);
        return;
    }
    const std::int32_t aTop = ra.front().Top, aBottom = ra.back().Bottom;
    const std::int32_t bTop = rb.front().Top, bBottom = rb.back().Bottom;
    const std::int32_t yLo = std::max(aTop, bTop), yHi = std::min(aBottom, bBottom);
    if (yLo >= yHi) {  // one lies wholly above the other
        const bool aFirst = aTop < bTop;
        const std::vector<TRect>& first = aFirst ? ra : rb;
        const std::vector<TRect>& second = aFirst ? rb : ra;
        if (aFirst ? keepAlone_a : keepAlone_b)
            out.AppendBands(first, INT32_MIN, INT32_MAX);
        if (aFirst ? keepAlone_b : keepAlone_a)
            out.AppendBands(second, INT32_MIN, INT32_MAX);
        return;
    }
    if (aTop < yLo && keepAlone_a)
        out.AppendBands(ra, aTop, yLo);
    if (bTop < yLo && keepAlone_b)
        out.AppendBands(rb, bTop, yLo);
    OverlapSweep overlap(ra, rb, yLo, yHi, mode);
    region_detail::SweepBands(overlap, spans, out);
    if (aBottom > yHi && keepAlone_a)
        out.AppendBands(ra, yHi, aBottom);
    if (bBottom > yHi && keepAlone_b)
        out.AppendBands(rb, yHi, bBottom);
}

// Coverage counts over the elementary x intervals [xs[i], xs[i + 1]) of a
// sweep. A node knows whether its whole range is covered and whether any of
// it is, so the covered runs of a band are listed without visiting the
// uncovered or wholly covered parts: the work per band follows its number of
// runs, not the number of rectangles crossing it.
class CoverTree {
public:
    void Reset(std::size_t intervals)
    {
        n_ = intervals;
        nodes_.assign(4 * n_, Node{});
    }
    void Add(std::size_t from, std::size_t to, int delta) { Update(1, 0, n_, from, to, delta); }
    bool Empty() const { return n_ == 0 || !nodes_[1].any; }
    void Runs(const std::vector<std::int32_t>& xs, std::vector<Span>& out) const
    {
        out.clear();
        if (!Empty())
            Collect(1, 0, n_, xs, out);
    }

private:
    struct Node {
        std::int32_t count = 0;
        bool full = false, any = false;
    };

    void Update(std::size_t node, std::size_t lo, std::size_t hi, std::size_t from, std::size_t to, int delta)
    {
        if (to <= lo || hi <= from)
            return;
        if (from <= lo && hi <= to) {
            nodes_[node].count += delta;
        } else {
            const std::size_t mid = lo + (hi - lo) / 2;
            Update(2 * node, lo, mid, from, to, delta);
            Update(2 * node + 1, mid, hi, from, to, delta);
        }
        Node& n = nodes_[node];
        const bool covered = n.count > 0, leaf = hi - lo == 1;
        n.full = covered || (!leaf && nodes_[2 * node].full && nodes_[2 * node + 1].full);
        n.any = covered || (!leaf && (nodes_[2 * node].any || nodes_[2 * node + 1].any));
    }
    void Collect(std::size_t node, std::size_t lo, std::size_t hi, const std::vector<std::int32_t>& xs,
                 std::vector<Span>& out) const
    {
        const Node& n = nodes_[node];
        if (!n.any)
            return;
        if (n.full) {
            if (!out.empty() && out.back().r == xs[lo])
                out.back().r = xs[hi];
            else
                out.push_back({xs[lo], xs[hi]});
            return;
        }
        const std::size_t mid = lo + (hi - lo) / 2;
        Collect(2 * node, lo, mid, xs, out);
        Collect(2 * node + 1, mid, hi, xs, out);
    }

    std::size_t n_ = 0;
    std::vector<Node> nodes_;
};

struct SweepEvent {
    std::int32_t y;
    std::int32_t delta;
    std::uint32_t id;  // index into Scratch::items
};

struct SweepItem {
    std::int32_t left, right;
    std::uint32_t from, to;  // elementary interval indices
};

// Reused between calls on one thread, so a frame's region building does not
// allocate its working memory again.
struct Scratch {
    std::vector<std::int32_t> xs;
    std::vector<SweepItem> items;
    std::vector<SweepEvent> events;
    std::vector<SweepEvent> sortedEvents;
    std::vector<std::uint32_t> counts;
    std::vector<std::uint32_t> active, slot;  // the rectangles crossing the band, unordered
    CoverTree tree;
    std::vector<std::int32_t> cover;  // coverage count per elementary interval
    std::vector<Span> spans;
    std::vector<TRect> bands;
};
thread_local Scratch t_scratch;

// The cost model. Every choice the sweep makes weighs work that follows a
// range of coordinates or a number of intervals, done in plain passes over
// memory (a table indexed by coordinate, a count per elementary interval),
// against work that follows the number of items times a logarithm, done in
// branches and jumps (a comparison sort, a binary search, the cover tree).
// The factors are rough costs relative to one step of a plain pass; the
// + 4096 lets small sweeps take the table, which then stays in the cache.
// - kSortedBandLimit: up to 64 rectangles crossing a band, sorting their
//   spans costs less than keeping the cover up to date and reading it.
// - IndexEdges: a table from x to index while the x range is at most 2 per
//   rectangle + 4096, else sorting and binary search.
// - SweepCover::Prepare: counting costs 2 per interval that a rectangle
//   covers (added, then removed) and a scan of every interval per band;
//   the tree 8 per level per event and 4 per interval to set it up.
// - SortEventsByY (region_bands.h): a counting sort while the y range is at
//   most 4 per event + 4096, else a comparison sort.
constexpr std::size_t kSortedBandLimit = 64;

// The x coverage of a sweep over its elementary intervals, for the crowded
// bands. Made on first use from all the sweep's rectangles, then kept up to
// date with the events up to the current band. Two ways to keep it, chosen
// by their expected cost: a count per interval, updated over each
// rectangle's intervals and scanned whole per band (cheap for many narrow
// rectangles and few bands), or the CoverTree (logarithmic per event and
// per run, for everything else). Both give the same runs.
class SweepCover {
public:
    void CatchUp(Scratch& s, std::size_t upTo)
    {
        if (!ready_)
            Prepare(s, upTo);
        // The position and the way in locals: the stores below could
        // otherwise alias them.
        std::size_t e = applied_;
        const bool counting = counting_;
        for (; e < upTo; ++e) {
            const SweepEvent& ev = s.events[e];
            const SweepItem& item = s.items[ev.id];
            if (counting)
                for (std::uint32_t i = item.from; i < item.to; ++i)
                    s.cover[i] += ev.delta;
            else
                s.tree.Add(item.from, item.to, ev.delta);
        }
        applied_ = e;
    }

    void Runs(const Scratch& s, std::vector<Span>& out) const
    {
        if (!counting_) {
            s.tree.Runs(s.xs, out);
            return;
        }
        out.clear();
        const std::size_t n = s.cover.size();
        for (std::size_t i = 0; i < n;) {
            if (s.cover[i] == 0) {
                ++i;
                continue;
            }
            std::size_t j = i + 1;
            while (j < n && s.cover[j] != 0)
                ++j;
            out.push_back({s.xs[i], s.xs[j]});
            i = j;
        }
    }

private:
    void Prepare(Scratch& s, std::size_t upTo)
    {
        ready_ = true;
        IndexEdges(s);
        std::uint64_t widths = 0;
        for (const SweepItem& item : s.items)
            widths += item.to - item.from;
        const std::uint64_t intervals = s.xs.size() - 1;
        std::uint64_t bandsLeft = 0;
        for (std::size_t e = upTo; e < s.events.size(); ++e)
            bandsLeft += e == upTo || s.events[e].y != s.events[e - 1].y;
        std::uint64_t depth = 1;
        while ((std::uint64_t(1) << depth) < intervals)
            ++depth;
        const std::uint64_t countingCost = 2 * widths + bandsLeft * intervals;
        const std::uint64_t treeCost = 8 * depth * s.events.size() + 4 * intervals;
        counting_ = countingCost < treeCost;
        if (counting_)
            s.cover.assign(intervals, 0);
        else
            s.tree.Reset(intervals);
    }

    // s.xs := the distinct left and right edges, ascending; every item gets
    // the indices of its edges. Edges usually lie in a range about as wide as
    // the picture, where a table from x to index replaces sorting and
    // searching.
    static void IndexEdges(Scratch& s)
    {
        std::int32_t lo = s.items.front().left, hi = s.items.front().right;
        for (const SweepItem& item : s.items) {
            lo = std::min(lo, item.left);
            hi = std::max(hi, item.right);
        }
        s.xs.clear();
        const std::uint64_t range = std::uint64_t(std::int64_t(hi) - lo) + 1;
        if (range <= 2 * s.items.size() + 4096) {
            s.counts.assign(range, 0);
            for (const SweepItem& item : s.items) {
                s.counts[std::uint64_t(std::int64_t(item.left) - lo)] = 1;
                s.counts[std::uint64_t(std::int64_t(item.right) - lo)] = 1;
            }
            for (std::uint64_t i = 0; i < range; ++i)
                if (s.counts[i]) {
                    s.counts[i] = static_cast<std::uint32_t>(s.xs.size());
                    s.xs.push_back(static_cast<std::int32_t>(lo + static_cast<std::int64_t>(i)));
                }
            for (SweepItem& item : s.items) {
                item.from = s.counts[std::uint64_t(std::int64_t(item.left) - lo)];
                item.to = s.counts[std::uint64_t(std::int64_t(item.right) - lo)];
            }
            return;
        }
        for (const SweepItem& item : s.items) {
            s.xs.push_back(item.left);
            s.xs.push_back(item.right);
        }
        std::sort(s.xs.begin(), s.xs.end());
        s.xs.erase(std::unique(s.xs.begin(), s.xs.end()), s.xs.end());
        for (SweepItem& item : s.items) {
            item.from = static_cast<std::uint32_t>(std::lower_bound(s.xs.begin(), s.xs.end(), item.left) - s.xs.begin());
            item.to = static_cast<std::uint32_t>(std::lower_bound(s.xs.begin(), s.xs.end(), item.right) - s.xs.begin());
        }
    }

    bool ready_ = false;
    bool counting_ = false;
    std::size_t applied_ = 0;
};

// The rectangles' top and bottom edges in order; between two edges the x
// spans of the rectangles crossing form one band. Bands crossed by few
// rectangles sort their spans; crowded ones read them off a cover of
// elementary x intervals (SweepCover), built only when the first crowded
// band comes.
class RectSweep {
public:
    explicit RectSweep(Scratch& s) : s_(s) {}

    std::int64_t FirstEdge() const { return s_.events.front().y; }
    void Advance(std::int64_t y)
    {
        // The position in a local: the stores into the active list could
        // otherwise alias it.
        Scratch& s = s_;
        std::size_t e = e_;
        for (; e < s.events.size() && s.events[e].y <= y; ++e) {
            const SweepEvent& ev = s.events[e];
            if (ev.delta > 0) {
                s.slot[ev.id] = static_cast<std::uint32_t>(s.active.size());
                s.active.push_back(ev.id);
            } else {
                const std::uint32_t at = s.slot[ev.id], moved = s.active.back();
                s.active[at] = moved;
                s.slot[moved] = at;
                s.active.pop_back();
            }
        }
        e_ = e;
    }
    std::int64_t NextEdge() const { return e_ < s_.events.size() ? s_.events[e_].y : kNoEdge; }
    void Spans(std::vector<Span>& out)
    {
        Scratch& s = s_;
        out.clear();
        if (s.active.empty())
            return;
        if (s.active.size() <= kSortedBandLimit) {
            for (std::uint32_t id : s.active)
                out.push_back({s.items[id].left, s.items[id].right});
            std::sort(out.begin(), out.end(), [](const Span& a, const Span& b) { return a.l < b.l; });
            region_detail::UniteSortedSpans(out);
        } else {
            cover_.CatchUp(s_, e_);
            cover_.Runs(s_, out);
        }
    }

private:
    Scratch& s_;
    SweepCover cover_;
    std::size_t e_ = 0;  // first event not yet taken in
};

}  // namespace

namespace region_detail {

BandWriter::BandWriter(std::vector<TRect> storage) : out_(std::move(storage)) { out_.clear(); }

template <class Get>
bool BandWriter::ExtendsLast(std::int32_t top, std::int32_t bottom, std::size_t count, Get get)
{
    if (out_.empty())
        return false;
    const std::size_t n = out_.size() - lastBandStart_;
    if (out_[lastBandStart_].Bottom != top || n != count)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        const Span s = get(i);
        if (out_[lastBandStart_ + i].Left != s.l || out_[lastBandStart_ + i].Right != s.r)
            return false;
    }
    for (std::size_t i = lastBandStart_; i < out_.size(); ++i)
        out_[i].Bottom = bottom;
    return true;
}

void BandWriter::Append(std::int32_t top, std::int32_t bottom, std::span<const Span> spans)
{
    if (spans.empty() || top >= bottom)
        return;
    if (ExtendsLast(top, bottom, spans.size(), [&](std::size_t i) { return spans[i]; }))
        return;
    lastBandStart_ = out_.size();
    for (const Span& s : spans)
        out_.push_back({s.l, top, s.r, bottom});
}

void BandWriter::AppendRow(std::int32_t top, std::int32_t bottom, const TRect* band, std::size_t count)
{
    if (count == 0 || top >= bottom)
        return;
    if (ExtendsLast(top, bottom, count, [&](std::size_t i) { return Span{band[i].Left, band[i].Right}; }))
        return;
    lastBandStart_ = out_.size();
    for (std::size_t i = 0; i < count; ++i)
        out_.push_back({band[i].Left, top, band[i].Right, bottom});
}

void BandWriter::AppendBands(const std::vector<TRect>& src, std::int32_t top, std::int32_t bottom)
{
    const std::size_t i0 = FirstBandEndingAfter(src, top);
    const std::size_t i1 = static_cast<std::size_t>(
        std::partition_point(src.begin(), src.end(), [bottom](const TRect& r) { return r.Top < bottom; }) -
        src.begin());
    if (i0 >= i1)
        return;
    const std::size_t e0 = BandEnd(src, i0);
    AppendRow(std::max(src[i0].Top, top), std::min(src[i0].Bottom, bottom), &src[i0], e0 - i0);
    if (e0 >= i1)
        return;
    const std::size_t start = out_.size();
    out_.insert(out_.end(), src.begin() + static_cast<std::ptrdiff_t>(e0), src.begin() + static_cast<std::ptrdiff_t>(i1));
    std::size_t last = out_.size() - 1;
    while (last > start && out_[last - 1].Top == out_[last].Top)
        --last;
    lastBandStart_ = last;
    for (std::size_t i = last; i < out_.size(); ++i)
        out_[i].Bottom = std::min(out_[i].Bottom, bottom);
}

std::vector<TRect>& Access::Rects(TRegion& region) { return region.rects_; }

TRegion ExactCopy(BandWriter& out, std::vector<TRect>& keep)
{
    std::vector<TRect> written = out.Take();
    TRegion region = TRegion::FromBands(std::vector<TRect>(written.begin(), written.end()));
    keep = std::move(written);
    return region;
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
    for (std::size_t i = FirstBandEndingAfter(rects_, y); i < rects_.size() && rects_[i].Top <= y; ++i)
        if (x >= rects_[i].Left && x < rects_[i].Right)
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
    // One sweep top to bottom (RectSweep): O(n log n) plus the size of the
    // result.
    Scratch& s = t_scratch;
    s.items.clear();
    s.events.clear();
    const TRect* only = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        const TRect& r = rects[i];
        if (r.IsEmpty())
            continue;
        only = &r;
        const auto id = static_cast<std::uint32_t>(s.items.size());
        s.items.push_back({r.Left, r.Right, 0, 0});
        s.events.push_back({r.Top, +1, id});
        s.events.push_back({r.Bottom, -1, id});
    }
    if (s.items.empty())
        return TRegion();
    if (s.items.size() == 1)
        return FromRect(*only);
    region_detail::SortEventsByY(s.events, s.sortedEvents, s.counts);
    s.active.clear();
    s.slot.resize(s.items.size());

    RectSweep sweep(s);
    BandWriter out(std::move(s.bands));
    region_detail::SweepBands(sweep, s.spans, out);
    return region_detail::ExactCopy(out, s.bands);
}

TRegion UnionOfRegions(std::span<const TRegion> regions)
{
    std::size_t total = 0;
    for (const TRegion& r : regions)
        total += r.Rects().size();
    std::vector<TRect> all;
    all.reserve(total);
    for (const TRegion& r : regions)
        all.insert(all.end(), r.Rects().begin(), r.Rects().end());
    return TRegion::FromRects(all.data(), all.size());
}

TRegion CombineRegions(const TRegion& a, const TRegion& b, TCombineMode mode)
{
    BandWriter out(std::move(t_scratch.bands));
    Combine(a, b, mode, out, t_scratch.spans);
    return region_detail::ExactCopy(out, t_scratch.bands);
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
    // Built in the thread's scratch list, then exchanged with dst's list: in
    // a loop that keeps combining into one region neither side reallocates.
    // RGN_COPY never reads the second source, so a null one stands in as a.
    BandWriter out(std::move(t_scratch.bands));
    Combine(*a, b ? *b : *a, mode, out, t_scratch.spans);
    std::vector<TRect> result = out.Take();
    if (!dst)
        dst = std::make_unique<TRegion>();
    std::vector<TRect>& slot = region_detail::Access::Rects(*dst);
    slot.swap(result);
    result.clear();
    t_scratch.bands = std::move(result);
    if (dst->IsEmpty())
        return NULLREGION;
    return dst->Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
