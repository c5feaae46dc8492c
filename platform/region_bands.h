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
