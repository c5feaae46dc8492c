#pragma once
// Picture files made in the test: JPEGs through libjpeg's compressor, BMPs
// written byte by byte, and a scratch folder to put them in.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <jpeglib.h>

#include "platform/bitmap.h"

namespace picture_fixtures {

using TBytes = std::vector<std::uint8_t>;

// A folder of its own for one test, removed with everything in it.
class TScratchFolder {
public:
    TScratchFolder()
    {
        // mkdtemp replaces the six X's in place, so the pattern must be a writable string that
        // ends in them; the finished name is read back from it.
        std::string pattern = (std::filesystem::temp_directory_path() / "vg_pictures_XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        path_ = pattern;
    }
    ~TScratchFolder()
    {
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    std::string Path(const std::string& name) const { return (path_ / name).string(); }

    std::string Write(const std::string& name, const TBytes& bytes) const
    {
        // An existing file of that name is replaced, so a loop can reuse one name. The stream
        // closes as the function returns, and the caller can open the path at once.
        const std::string path = Path(name);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

private:
    std::filesystem::path path_;
};

// Stores the low 16 bits at `at`, low byte first: 0x1234 becomes 34 12. The vector must already
// reach at + 1.
inline void Put16(TBytes& b, std::size_t at, std::uint32_t v)
{
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void Put32(TBytes& b, std::size_t at, std::uint32_t v)
{
    Put16(b, at, v & 0xFFFFu);
    Put16(b, at + 2, v >> 16);
}

// ---- JPEG ----

enum class TJpegKind { Baseline420, Baseline444, Progressive, Grey, Cmyk, ProgressiveGrey, ProgressiveCmyk };

// Encodes `picture` at quality 95; the progressive kinds with libjpeg's own
// scan script (10 scans for colour, 6 for grey, 18 for CMYK). Grey takes the
// green channel; CMYK is written the Adobe way (inverted, with the Adobe
// marker) with no black ink, so it decodes back to the same colours.
inline TBytes EncodeJpeg(const TBitmap& picture, TJpegKind kind)
{
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&c, &out, &outSize);
    c.image_width = static_cast<JDIMENSION>(picture.Width());
    c.image_height = static_cast<JDIMENSION>(picture.Height());
    const bool grey = kind == TJpegKind::Grey || kind == TJpegKind::ProgressiveGrey;
    const bool cmyk = kind == TJpegKind::Cmyk || kind == TJpegKind::ProgressiveCmyk;
    if (grey) {
        c.input_components = 1;
        c.in_color_space = JCS_GRAYSCALE;
    } else {
        c.input_components = 4;
        c.in_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    }
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    if (kind == TJpegKind::Baseline444)
        for (int i = 0; i < c.num_components; ++i)
            c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
    if (kind == TJpegKind::Progressive || kind == TJpegKind::ProgressiveGrey || kind == TJpegKind::ProgressiveCmyk)
        jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(picture.Width()) * 4);
    for (int y = 0; y < picture.Height(); ++y) {
        const TColorRef* src = picture.ScanLine(y);
        for (int x = 0; x < picture.Width(); ++x) {
            const std::uint8_t b = src[x] & 0xFF, g = (src[x] >> 8) & 0xFF, r = (src[x] >> 16) & 0xFF;
            std::uint8_t* p = &row[static_cast<std::size_t>(x) * 4];
            if (grey) {
                row[static_cast<std::size_t>(x)] = g;
            } else if (cmyk) {
                p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
            } else {
                p[0] = b, p[1] = g, p[2] = r, p[3] = 0;
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    TBytes bytes(out, out + outSize);
    std::free(out);
    jpeg_destroy_compress(&c);
    return bytes;
}

// Offset of the first marker FF `code`, or bytes.size().
inline std::size_t FindMarker(const TBytes& bytes, std::uint8_t code, std::size_t from = 0)
{
    for (std::size_t i = from; i + 1 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == code)
            return i;
    return bytes.size();
}

// The file with its last scan repeated until it holds `scans` scans in all
// (none added when it has that many already): each copy is one more
// refinement pass that libjpeg makes over the whole picture, for a few
// bytes of file.
inline TBytes WithLastScanRepeated(const TBytes& jpeg, int scans)
{
    int count = 0;
    std::size_t lastScan = jpeg.size();
    for (std::size_t at = FindMarker(jpeg, 0xDA); at < jpeg.size(); at = FindMarker(jpeg, 0xDA, at + 2)) {
        lastScan = at;
        ++count;
    }
    const std::size_t end = FindMarker(jpeg, 0xD9, lastScan);
    TBytes bytes(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(end));
    for (; count < scans; ++count)
        bytes.insert(bytes.end(), jpeg.begin() + static_cast<std::ptrdiff_t>(lastScan),
                     jpeg.begin() + static_cast<std::ptrdiff_t>(end));
    bytes.insert(bytes.end(), {0xFF, 0xD9});
    return bytes;
}

// Rewrites the frame header (SOF0 or SOF2) to announce width x height.
inline TBytes WithFrameSize(TBytes bytes, int width, int height)
{
    // Progressive files carry FF C2 in place of FF C0; one of the two has to be there. Just the
    // size changes, while the tables and scan data stay those of the small picture.
    std::size_t sof = FindMarker(bytes, 0xC0);
    if (sof == bytes.size())
        sof = FindMarker(bytes, 0xC2);
    // FF Cn, length (2), precision (1), height (2), width (2), big-endian.
    bytes[sof + 5] = static_cast<std::uint8_t>(height >> 8);
    bytes[sof + 6] = static_cast<std::uint8_t>(height);
    bytes[sof + 7] = static_cast<std::uint8_t>(width >> 8);
    bytes[sof + 8] = static_cast<std::uint8_t>(width);
    return bytes;
}

// ---- BMP ----

struct TBmpFormat {
    std::uint32_t headerSize = 40;  // 12 (core), 40, 108 (V4) or 124 (V5)
    int bitCount = 24;
    bool topDown = false;
    // Bit fields (red, green, blue) for 16 and 32 bits; none = the defaults
    // (5-5-5 and 8-8-8) without BI_BITFIELDS.
    std::vector<std::uint32_t> masks;
    // Colours used, for 1 to 8 bits: written as biClrUsed when set.
    bool writeColorsUsed = false;
};

inline TBmpFormat BmpFormat(std::uint32_t headerSize, int bitCount, bool topDown = false,
                            std::vector<std::uint32_t> masks = {}, bool writeColorsUsed = false)
{
    TBmpFormat f;
    f.headerSize = headerSize;
    f.bitCount = bitCount;
    f.topDown = topDown;
    f.masks = std::move(masks);
    f.writeColorsUsed = writeColorsUsed;
    return f;
}

// Position of the lowest set bit: 0x07E0 gives 5. The mask must not be 0, or the loop would not
// end.
inline unsigned MaskShift(std::uint32_t mask)
{
    unsigned s = 0;
    while (!(mask & 1u)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

// Each round clears the lowest set bit, so the result is the number of set bits: 0x07E0 gives 6.
inline unsigned MaskWidth(std::uint32_t mask)
{
    unsigned w = 0;
    for (; mask; mask &= mask - 1)
        ++w;
    return w;
}

// Packs one colour into a bit-field word, keeping each channel's top bits.
inline std::uint32_t PackFields(TColorRef c, const std::vector<std::uint32_t>& masks)
{
    std::uint32_t word = 0;
    const unsigned channel[3] = {(c >> 16) & 0xFFu, (c >> 8) & 0xFFu, c & 0xFFu};
    for (int i = 0; i < 3; ++i) {
        if (masks[i] == 0)
            continue;
        const unsigned width = MaskWidth(masks[i]);
        // With mask 0x7C00 a red of 132 keeps its top 5 bits, 132 >> 3 = 16, and lands at 16 << 10
        // = 0x4000. The first shift needs a mask of at most 8 bits.
        word |= ((channel[i] >> (8 - width)) << MaskShift(masks[i])) & masks[i];
    }
    return word;
}

// Writes `picture` as a BMP file. For 1 to 8 bits the palette is the
// picture's colours in order of appearance (at most 2^bitCount of them).
inline TBytes EncodeBmp(const TBitmap& picture, const TBmpFormat& f)
{
    const bool core = f.headerSize == 12;
    const bool indexed = f.bitCount <= 8;
    std::vector<TColorRef> palette;
    if (indexed)
        for (std::size_t i = 0; i < picture.PixelCount(); ++i) {
            // Alpha is forced on here and in the pixel loop, so colours that differ in alpha alone
            // share an entry.
            const TColorRef c = picture.Bits()[i] | 0xFF000000u;
            bool known = false;
            for (TColorRef p : palette)
                known = known || p == c;
            if (!known)
                palette.push_back(c);
        }
    std::vector<std::uint32_t> masks = f.masks;
    // Taken before the defaults are filled in: those serve to pack the pixels, while the header
    // still says uncompressed without masks.
    const bool fields = !masks.empty();
    if (!fields && f.bitCount == 16)
        masks = {0x7C00u, 0x03E0u, 0x001Fu};
    if (!fields && f.bitCount == 32)
        masks = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};

    const std::size_t entries = indexed ? (f.writeColorsUsed ? palette.size() : (std::size_t{1} << f.bitCount)) : 0;
    // A 40-byte header is followed by the three masks; the larger ones hold them inside, at the
    // same offset 54.
    const std::size_t maskBytes = fields && f.headerSize == 40 ? 12 : 0;
    const std::size_t paletteStart = 14 + f.headerSize + maskBytes;
    const std::size_t pixelStart = paletteStart + entries * (core ? 3 : 4);
    // Rows are padded to 4 bytes: 7 pixels of 24 bits are 168 bits, and (168 + 31) / 32 * 4 = 24
    // bytes.
    const std::size_t stride = (static_cast<std::size_t>(picture.Width()) * f.bitCount + 31) / 32 * 4;
    // The zero fill supplies the padding and the unset header fields, and the indexed pixels below
    // are OR-ed into it.
    TBytes b(pixelStart + stride * static_cast<std::size_t>(picture.Height()), 0);

    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    Put32(b, 10, static_cast<std::uint32_t>(pixelStart));
    Put32(b, 14, f.headerSize);
    if (core) {
        Put16(b, 18, static_cast<std::uint32_t>(picture.Width()));
        Put16(b, 20, static_cast<std::uint32_t>(picture.Height()));
        Put16(b, 22, 1);
        Put16(b, 24, static_cast<std::uint32_t>(f.bitCount));
    } else {
        Put32(b, 18, static_cast<std::uint32_t>(picture.Width()));
        Put32(b, 22, static_cast<std::uint32_t>(f.topDown ? -picture.Height() : picture.Height()));
        Put16(b, 26, 1);
        Put16(b, 28, static_cast<std::uint32_t>(f.bitCount));
        Put32(b, 30, fields ? 3u : 0u);
        Put32(b, 46, f.writeColorsUsed ? static_cast<std::uint32_t>(palette.size()) : 0u);
        if (fields)
            for (int i = 0; i < 3; ++i)
                Put32(b, 54 + 4 * static_cast<std::size_t>(i), masks[static_cast<std::size_t>(i)]);
    }
    for (std::size_t i = 0; i < palette.size() && i < entries; ++i) {
        std::uint8_t* e = &b[paletteStart + i * (core ? 3 : 4)];
        e[0] = palette[i] & 0xFF;
        e[1] = (palette[i] >> 8) & 0xFF;
        e[2] = (palette[i] >> 16) & 0xFF;
    }
    for (int y = 0; y < picture.Height(); ++y) {
        const int fileRow = f.topDown ? y : picture.Height() - 1 - y;
        std::uint8_t* row = &b[pixelStart + stride * static_cast<std::size_t>(fileRow)];
        for (int x = 0; x < picture.Width(); ++x) {
            const TColorRef c = picture.Pixel(x, y) | 0xFF000000u;
            if (indexed) {
                std::size_t index = 0;
                // Ends without a bound check because the palette was gathered from this same
                // picture.
                while (palette[index] != c)
                    ++index;
                const int bit = x * f.bitCount;
                // The leftmost pixel takes the high bits: at 4 bits, x = 1 starts at bit 4, so the
                // shift is 8 - 4 - 4 = 0.
                row[bit / 8] |= static_cast<std::uint8_t>(index << (8 - f.bitCount - bit % 8));
            } else if (f.bitCount == 16) {
                const std::uint32_t w = PackFields(c, masks);
                row[2 * x] = static_cast<std::uint8_t>(w);
                row[2 * x + 1] = static_cast<std::uint8_t>(w >> 8);
            } else if (f.bitCount == 24) {
                row[3 * x] = c & 0xFF;
                row[3 * x + 1] = (c >> 8) & 0xFF;
                row[3 * x + 2] = (c >> 16) & 0xFF;
            } else {
                // Byte 3 of a plain 32-bit pixel is usually 0 on disk.
                const std::uint32_t w = PackFields(c, masks);
                std::memcpy(&row[4 * static_cast<std::size_t>(x)], &w, 4);
            }
        }
    }
    return b;
}

}  // namespace picture_fixtures
