// Regions of parallel strips at a regular pitch (the random shreds and
// speckles build one or two such sets every frame).
//
// One sweep goes down the picture. Two sources tell where the bands change
// and what a band covers:
// - the rows (strips running along x) are walked down their stack: their
//   top and bottom edges come in increasing order by themselves, and the
//   few strips covering a band give their intervals as its spans;
// - the columns (strips running along y) give the ends of their intervals
//   as events, sorted once, and keep a bit per strip telling whether it
//   covers the band. Their spans are the runs of set bits, a run of strips
//   a..b covering [a * pitch, b * pitch + thickness) when neighbours meet
//   (thickness >= pitch); runs that the thickness makes meet are one span. The work per band follows the
//   number of strips / 64 and of runs, not the number of intervals.
// A band's spans are the union of the two sources' spans, written through
// the band writer, so the result is the canonical form of the union of one
// rectangle per interval.
#include <algorithm>
#include <bit>
#include <vector>

#include "platform/region.h"
#include "platform/region_bands.h"

namespace {

using region_detail::BandWriter;
using region_detail::Clamp32;
using region_detail::kNoEdge;
using region_detail::Span;

// Sorted by l, then overlapping or touching neighbours united, in place.
void SortAndUnite(std::vector<Span>& spans)
{
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.l < b.l; });
    region_detail::UniteSortedSpans(spans);
}

// ---- Rows: a walk down the stack -------------------------------------------

class StackWalk {
public:
    explicit StackWalk(const TStripSet& set) : set_(set), n_(static_cast<std::int64_t>(set.Strips())) {}

    std::int64_t FirstEdge() const { return n_ > 0 ? 0 : kNoEdge; }

    void Advance(std::int64_t y)
    {
        while (last_ < n_ && Top(last_) <= y)
            ++last_;
        while (first_ < last_ && Bottom(first_) <= y)
            ++first_;
    }

    // The first edge below the band that starts at the last Advance.
    std::int64_t NextEdge() const
    {
        std::int64_t next = last_ < n_ ? Top(last_) : kNoEdge;
        if (first_ < last_)
            next = std::min(next, Bottom(first_));
        return next;
    }

    void Spans(std::vector<Span>& out) const
    {
        out.clear();
        for (std::int64_t k = first_; k < last_; ++k)
            for (std::uint32_t i = set_.firstOf[k]; i < set_.firstOf[k + 1]; ++i)
                out.push_back({set_.lo[i], set_.hi[i]});
        if (out.size() > 1)
            SortAndUnite(out);
    }

private:
    std::int64_t Top(std::int64_t k) const { return k * set_.pitch; }
    std::int64_t Bottom(std::int64_t k) const { return k * set_.pitch + set_.thickness; }

    const TStripSet& set_;
    const std::int64_t n_;
    std::int64_t first_ = 0, last_ = 0;  // the strips covering the band: [first_, last_)
};

// ---- Columns: a sweep over a bit per strip ---------------------------------

struct StripEvent {
    std::int32_t y;
    std::int32_t delta;
    std::uint32_t strip;
};

// Reused from call to call on one thread.
struct ColumnScratch {
    std::vector<StripEvent> events, sorted;
    std::vector<std::uint32_t> counts;
    std::vector<std::int32_t> cover;  // intervals of each strip covering the band
    std::vector<std::uint64_t> bits;  // strip k covers the band
};

class ColumnSweep {
public:
    ColumnSweep(const TStripSet& set, ColumnScratch& s) : set_(set), s_(s), n_(set.Strips())
    {
        s.events.clear();
        for (std::size_t k = 0; k < n_; ++k)
            for (std::uint32_t i = set.firstOf[k]; i < set.firstOf[k + 1]; ++i) {
                s.events.push_back({set.lo[i], +1, static_cast<std::uint32_t>(k)});
                s.events.push_back({set.hi[i], -1, static_cast<std::uint32_t>(k)});
            }
        region_detail::SortEventsByY(s.events, s.sorted, s.counts);
        s.cover.assign(n_, 0);
        s.bits.assign((n_ + 63) / 64, 0);
    }

    std::int64_t FirstEdge() const { return s_.events.empty() ? kNoEdge : s_.events.front().y; }

    void Advance(std::int64_t y)
    {
        // The position and the count in locals: the stores into the bit list
        // could otherwise alias them.
        std::size_t next = next_, covering = covering_;
        for (; next < s_.events.size() && s_.events[next].y <= y; ++next) {
            const StripEvent& ev = s_.events[next];
            const std::int32_t before = s_.cover[ev.strip];
            const std::int32_t after = before + ev.delta;
            s_.cover[ev.strip] = after;
            if ((before > 0) != (after > 0)) {
                s_.bits[ev.strip / 64] ^= std::uint64_t{1} << (ev.strip % 64);
                if (after > 0)
                    ++covering;
                else
                    --covering;
            }
        }
        next_ = next;
        covering_ = covering;
    }

    std::int64_t NextEdge() const { return next_ < s_.events.size() ? s_.events[next_].y : kNoEdge; }

    // Runs of set bits, left to right. Bits past the last strip are never set.
    void Spans(std::vector<Span>& out) const
    {
        out.clear();
        if (covering_ == 0)
            return;
        if (set_.thickness < set_.pitch) {  // neighbours never meet: a span per strip
            for (std::size_t w = 0; w < s_.bits.size(); ++w)
                for (std::uint64_t word = s_.bits[w]; word != 0; word &= word - 1) {
                    const auto k = static_cast<std::int64_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(word)));
                    Emit(k, k + 1, out);
                }
            return;
        }
        std::int64_t open = -1;  // first strip of a run that reaches the end of the previous word
        for (std::size_t w = 0; w < s_.bits.size(); ++w) {
            std::uint64_t word = s_.bits[w];
            const auto base = static_cast<std::int64_t>(w * 64);
            if (open >= 0) {
                const int ones = std::countr_one(word);
                if (ones == 64)
                    continue;
                Emit(open, base + ones, out);
                open = -1;
                word &= ~std::uint64_t{0} << ones;
            }
            while (word != 0) {
                const int start = std::countr_zero(word);
                const int ones = std::countr_one(word >> start);
                if (start + ones == 64) {
                    open = base + start;
                    break;
                }
                Emit(base + start, base + start + ones, out);
                word &= ~std::uint64_t{0} << (start + ones);
            }
        }
        if (open >= 0)
            Emit(open, static_cast<std::int64_t>(n_), out);
    }

private:
    // Strips [a, b), appended or run into the span before.
    void Emit(std::int64_t a, std::int64_t b, std::vector<Span>& out) const
    {
        const Span run{Clamp32(a * set_.pitch), Clamp32((b - 1) * set_.pitch + set_.thickness)};
        if (!out.empty() && run.l <= out.back().r)
            out.back().r = std::max(out.back().r, run.r);
        else
            out.push_back(run);
    }

    const TStripSet& set_;
    ColumnScratch& s_;
    const std::size_t n_;
    std::size_t next_ = 0;      // first event not yet applied
    std::size_t covering_ = 0;  // strips with a set bit
};

struct StripScratch {
    ColumnScratch columns;
    std::vector<Span> rowSpans, united, spans;
    std::vector<TRect> bands;
};
thread_local StripScratch t_strips;

// Both sets in one sweep: their edges merged, a band's spans the union of
// theirs.
class StripSweep {
public:
    StripSweep(const TStripSet& rows, const TStripSet& columns, StripScratch& s)
        : rows_(rows), columns_(columns, s.columns), s_(s)
    {
    }

    std::int64_t FirstEdge() const { return std::min(rows_.FirstEdge(), columns_.FirstEdge()); }
    void Advance(std::int64_t y)
    {
        rows_.Advance(y);
        columns_.Advance(y);
    }
    std::int64_t NextEdge() const { return std::min(rows_.NextEdge(), columns_.NextEdge()); }
    void Spans(std::vector<Span>& out)
    {
        columns_.Spans(out);
        rows_.Spans(s_.rowSpans);
        if (s_.rowSpans.empty())
            return;
        if (out.empty()) {
            out.swap(s_.rowSpans);
            return;
        }
        region_detail::UniteSpanLists(s_.rowSpans, out, s_.united);
        out.swap(s_.united);
    }

private:
    StackWalk rows_;
    ColumnSweep columns_;
    StripScratch& s_;
};

}  // namespace

void TStripSet::Reset(std::int32_t stripPitch, std::int32_t stripThickness)
{
    pitch = stripPitch;
    thickness = stripThickness;
    lo.clear();
    hi.clear();
    firstOf.assign(1, 0);
}

void TStripSet::Add(std::int32_t from, std::int32_t to)
{
    if (from >= to)
        return;
    if (lo.size() > firstOf.back()) {  // the strip has an interval already
        if (from == hi.back()) {
            hi.back() = to;
            return;
        }
        if (to == lo.back()) {
            lo.back() = from;
            return;
        }
    }
    lo.push_back(from);
    hi.push_back(to);
}

TRegion StripRegion(const TStripSet& rows, const TStripSet& columns)
{
    StripScratch& s = t_strips;
    StripSweep sweep(rows, columns, s);
    BandWriter out(std::move(s.bands));
    region_detail::SweepBands(sweep, s.spans, out);
    return region_detail::ExactCopy(out, s.bands);
}
