#pragma once
// Private to the region code: spans of one band and the writer that appends
// bands top to bottom in canonical form. Not part of the public interface.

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

// Collects bands in increasing y. Each band's spans must be sorted, disjoint
// and non-touching; a band merges into the one above when they meet and
// carry the same spans, so rows written one at a time still come out
// canonical.
class BandWriter {
public:
    void Append(std::int32_t top, std::int32_t bottom, std::span<const Span> spans);
    std::vector<TRect> Take() { return std::move(out_); }
    std::vector<TRect>& Out() { return out_; }

private:
    std::vector<TRect> out_;
    std::size_t lastBandStart_ = 0;
};

// Sorted (by l), possibly overlapping or touching spans become disjoint,
// non-touching spans in place.
void MergeSortedSpans(std::vector<Span>& spans);

}  // namespace region_detail
