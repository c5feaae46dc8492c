// BMP files of our own: the core header (12 bytes) and the info header with
// its later extensions (40, 52, 56, 108, 124 bytes); 1, 4 and 8 bits with a
// palette, 16 bits (5-5-5, or any bit fields), 24 bits, 32 bits (plain or
// bit fields); rows bottom-up or top-down. Run-length and embedded
// JPEG/PNG data are refused.
//
// The file comes from the web, so no header value is trusted: the size is
// checked before any pixel memory exists, and every offset and length is
// checked against the file's real size before a byte is read. Only the
// padding of the very last row may be missing, which some writers omit.

#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/picture_loader_formats.h"

// Decodes an open BMP stream into a TBitmap in two stages. ReadLayout turns the headers, bit masks
// and palette into a TBmpLayout and checks them on the way; LoadBmpFile then creates the bitmap
// and feeds the pixel rows one at a time through ConvertRow. The layout carries everything between
// the stages, so the row converters check nothing themselves and depend on ReadLayout having
// finished. Problems are reported through ThrowPictureError, which the code relies on not to
// return. Pixel words are copied straight from the file's bytes, hence the byte order required
// here.
static_assert(std::endian::native == std::endian::little, "rows are read as little-endian words");

namespace {

constexpr std::uint64_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kLargestHeaderSize = 124;
// Room for up to four 32-bit masks behind a 40-byte header.
constexpr std::uint32_t kLargestMaskBlock = 16;

enum : std::uint32_t {
    BI_RGB = 0,
    BI_RLE8 = 1,
    BI_RLE4 = 2,
    BI_BITFIELDS = 3,
    BI_JPEG = 4,
    BI_PNG = 5,
    BI_ALPHABITFIELDS = 6,
};

std::uint32_t U16(const std::uint8_t* p) { return p[0] | (std::uint32_t{p[1]} << 8); }
std::uint32_t U32(const std::uint8_t* p) { return U16(p) | (U16(p + 2) << 16); }
// Goes through int32_t to get the sign, then widens, so that negating a height of -2147483648 in
// ReadLayout cannot overflow.
std::int64_t S32(const std::uint8_t* p) { return static_cast<std::int32_t>(U32(p)); }

class TBmpFile {
public:
    TBmpFile(const std::string& path, std::FILE* file) : path_(path), file_(file)
    {
        // Measuring the size leaves the position at the end of the file, so a Seek must come
        // before the first Read.
        if (fseeko(file_, 0, SEEK_END) != 0)
            ThrowPictureError(path_, "the file cannot be read");
        const off_t size = ftello(file_);
        if (size < 0)
            ThrowPictureError(path_, "the file cannot be read");
        size_ = static_cast<std::uint64_t>(size);
    }

    const std::string& Path() const { return path_; }
    std::uint64_t Size() const { return size_; }

    void Seek(std::uint64_t offset)
    {
        // Callers pass 0 or an offset already checked against the size, which itself came from an
        // off_t, so the cast loses nothing.
        if (fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0)
            ThrowPictureError(path_, "the file cannot be read");
    }

    // Exactly `count` bytes from the current position; the file may have
    // shrunk since its size was taken.
    void Read(void* dst, std::size_t count)
    {
        if (std::fread(dst, 1, count, file_) != count)
            ThrowPictureError(path_, "the BMP file is truncated");
    }

private:
    std::string path_;
    // Borrowed: this class never closes it, and it must stay open as long as the object is used.
    std::FILE* file_;
    std::uint64_t size_ = 0;
};

// One colour channel of a 16- or 32-bit pixel: (pixel >> shift) & mask,
// then scaled to 8 bits through the table. Channels wider than 8 bits keep
// their top 8.
struct TChannel {
    unsigned shift = 0;
    std::uint32_t mask = 0;
    std::array<std::uint8_t, 256> scale{};
};

// Expects a mask that passed IsContiguous, since the count of set bits is taken as the channel's
// width. Mask 0x07E0 gives shift 5, width 6 and mask 63; 0x3FF00000 is 10 bits wide, so its shift
// grows from 20 to 22 and the low 2 bits are dropped.
TChannel MakeChannel(std::uint32_t bits)
{
    TChannel channel;
    // An absent channel keeps mask 0 and an all-zero table, so it reads as 0. Going on would shift
    // by 32 in the converter and divide by zero below.
    if (bits == 0)
        return channel;
    channel.shift = static_cast<unsigned>(std::countr_zero(bits));
    unsigned width = static_cast<unsigned>(std::popcount(bits));
    if (width > 8) {
        channel.shift += width - 8;
        width = 8;
    }
    channel.mask = (1u << width) - 1;
    const std::uint32_t top = channel.mask;
    // Adding top / 2 rounds to nearest, and the largest value becomes exactly 255. With 5 bits, 16
    // gives (4080 + 15) / 31 = 132.
    for (std::uint32_t v = 0; v <= top; ++v)
        channel.scale[v] = static_cast<std::uint8_t>((v * 255 + top / 2) / top);
    return channel;
}

bool IsContiguous(std::uint32_t bits)
{
    if (bits == 0)
        return true;
    // With the trailing zeros gone, an unbroken run of ones shares no bit with its successor:
    // 0x7C00 becomes 0x1F, and 0x1F & 0x20 is 0. 0x0500 becomes 5, and 5 & 6 is 4, so it is
    // refused. A full 32-bit mask wraps to 0 and passes.
    const std::uint32_t run = bits >> std::countr_zero(bits);
    return (run & (run + 1)) == 0;
}

enum class TRowFormat { Indexed1, Indexed4, Indexed8, Fields16, Bgr24, Bgrx32, Fields32 };

struct TBmpLayout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    TRowFormat format = TRowFormat::Bgr24;
    std::array<TColorRef, 256> palette{};
    TChannel red, green, blue;
    std::uint64_t pixelOffset = 0;
    std::uint64_t stride = 0;
    // Bytes of a row that hold pixels, without the padding that stride includes.
    std::uint64_t lastRowBytes = 0;
};

TRowFormat FormatFor(unsigned bitCount, const std::uint32_t masks[3])
{
    switch (bitCount) {
    case 1:
        return TRowFormat::Indexed1;
    case 4:
        return TRowFormat::Indexed4;
    case 8:
        return TRowFormat::Indexed8;
    case 16:
        return TRowFormat::Fields16;
    case 24:
        return TRowFormat::Bgr24;
    default:
        break;
    }
    // With these masks a pixel's bytes already lie in TColorRef order, so the row can be copied
    // whole instead of going through the channel tables. Only 32 bits get this far, because
    // CheckBitCount has refused other depths.
    const bool plain = masks[0] == 0x00FF0000u && masks[1] == 0x0000FF00u && masks[2] == 0x000000FFu;
    return plain ? TRowFormat::Bgrx32 : TRowFormat::Fields32;
}

void CheckCompression(const std::string& path, std::uint32_t compression, unsigned bitCount)
{
    switch (compression) {
    case BI_RGB:
        return;
    case BI_BITFIELDS:
    case BI_ALPHABITFIELDS:
        if (bitCount == 16 || bitCount == 32)
            return;
        ThrowPictureError(path, "BMP bit fields need 16 or 32 bits per pixel, not " + std::to_string(bitCount));
    case BI_RLE8:
    case BI_RLE4:
        ThrowPictureError(path, "run-length compressed BMP files are not supported");
    case BI_JPEG:
    case BI_PNG:
        ThrowPictureError(path, "BMP files holding JPEG or PNG data are not supported");
    default:
        ThrowPictureError(path, "unknown BMP compression " + std::to_string(compression));
    }
}

void CheckBitCount(const std::string& path, unsigned bitCount, bool core)
{
    const bool known = bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24 ||
                       (!core && (bitCount == 16 || bitCount == 32));
    if (!known)
        ThrowPictureError(path, std::to_string(bitCount) + " bits per pixel are not supported in BMP files");
}

// Needs start <= layout.pixelOffset, or the unsigned subtraction below wraps, and at most 8 bits
// per pixel, or the arrays are too small. With 4-byte entries from 54 and pixels at 118, only (118
// - 54) / 4 = 16 entries are read, whatever the header claims.
void ReadPalette(TBmpFile& file, TBmpLayout& layout, std::uint64_t start, unsigned bitCount, bool core,
                 std::uint32_t colorsUsed)
{
    const std::uint64_t entryBytes = core ? 3 : 4;
    const std::uint64_t maxEntries = std::uint64_t{1} << bitCount;
    std::uint64_t count = (core || colorsUsed == 0) ? maxEntries : std::min<std::uint64_t>(colorsUsed, maxEntries);
    // A palette cannot reach into the pixel data; writers that claim more
    // colours than they store are common enough to be read, not refused.
    count = std::min(count, (layout.pixelOffset - start) / entryBytes);
    // Pixels may use an index beyond the stored entries; those come out opaque black.
    layout.palette.fill(0xFF000000u);
    if (count == 0)
        return;
    std::array<std::uint8_t, 256 * 4> raw{};
    file.Seek(start);
    file.Read(raw.data(), static_cast<std::size_t>(count * entryBytes));
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint8_t* e = raw.data() + i * entryBytes;
        // Entries are stored blue, green, red; a fourth byte, where present, is ignored and alpha
        // is set to opaque.
        layout.palette[i] = 0xFF000000u | (TColorRef{e[2]} << 16) | (TColorRef{e[1]} << 8) | e[0];
    }
}

TBmpLayout ReadLayout(TBmpFile& file)
{
    const std::string& path = file.Path();
    // Large enough for the longest header plus masks, so one read serves all the parsing below. A
    // shorter file leaves zeros at the end, which is why each group of fields is used only after a
    // check of fileSize.
    std::array<std::uint8_t, kFileHeaderSize + kLargestHeaderSize + kLargestMaskBlock> head{};
    const std::uint64_t fileSize = file.Size();
    file.Seek(0);
    file.Read(head.data(), static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, head.size())));

    if (fileSize < 2 || head[0] != 'B' || head[1] != 'M')
        ThrowPictureError(path, "not a BMP file (no \"BM\" signature)");
    // The extra 4 bytes are the header size field, read next.
    if (fileSize < kFileHeaderSize + 4)
        ThrowPictureError(path, "the BMP header is truncated");
    const std::uint32_t headerSize = U32(&head[14]);
    const bool core = headerSize == kCoreHeaderSize;
    if (!core && headerSize != kInfoHeaderSize && headerSize != 52 && headerSize != 56 && headerSize != 108 &&
        headerSize != kLargestHeaderSize)
        ThrowPictureError(path, "unsupported BMP header of " + std::to_string(headerSize) + " bytes");
    if (fileSize < kFileHeaderSize + headerSize)
        ThrowPictureError(path, "the BMP header is truncated");

    const std::uint8_t* h = &head[kFileHeaderSize];
    std::int64_t width, height;
    std::uint32_t planes, compression, colorsUsed;
    unsigned bitCount;
    if (core) {
        // Core sizes are unsigned 16-bit values, so such a file is never top-down.
        width = U16(h + 4);
        height = U16(h + 6);
        planes = U16(h + 8);
        bitCount = U16(h + 10);
        compression = BI_RGB;
        colorsUsed = 0;
    } else {
        width = S32(h + 4);
        height = S32(h + 8);
        planes = U16(h + 12);
        bitCount = U16(h + 14);
        compression = U32(h + 16);
        colorsUsed = U32(h + 32);
    }
    if (planes != 1)
        ThrowPictureError(path, "a BMP file must have 1 colour plane, not " + std::to_string(planes));
    TBmpLayout layout;
    layout.topDown = height < 0;
    if (layout.topDown)
        height = -height;
    // Must follow the sign change and precede the rest: the narrowing to int, the row size
    // arithmetic and height - 1 all depend on the limits applied here.
    CheckPictureSize(path, width, height);
    CheckBitCount(path, bitCount, core);
    CheckCompression(path, compression, bitCount);
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);

    std::uint64_t headerEnd = kFileHeaderSize + headerSize;
    std::uint32_t masks[3] = {0, 0, 0};
    if (compression == BI_BITFIELDS || compression == BI_ALPHABITFIELDS) {
        // The masks start 40 bytes into the header in either case: longer headers contain them,
        // while a 40-byte header is followed by them. Only the latter moves headerEnd, for example
        // to 14 + 40 + 12 = 66. A fourth mask is skipped, not read.
        const std::uint8_t* m = h + kInfoHeaderSize;
        if (headerSize == kInfoHeaderSize) {
            headerEnd += compression == BI_ALPHABITFIELDS ? 16 : 12;
            if (fileSize < headerEnd)
                ThrowPictureError(path, "the BMP bit fields are truncated");
        }
        masks[0] = U32(m);
        masks[1] = U32(m + 4);
        masks[2] = U32(m + 8);
    } else if (bitCount == 16) {
        masks[0] = 0x7C00u;
        masks[1] = 0x03E0u;
        masks[2] = 0x001Fu;
    } else if (bitCount == 32) {
        masks[0] = 0x00FF0000u;
        masks[1] = 0x0000FF00u;
        masks[2] = 0x000000FFu;
    }
    for (std::uint32_t mask : masks) {
        // Indexed and 24-bit files pass with their zero masks.
        if (!IsContiguous(mask) || (bitCount == 16 && mask > 0xFFFFu))
            ThrowPictureError(path, "invalid BMP bit field mask");
    }
    layout.format = FormatFor(bitCount, masks);
    layout.red = MakeChannel(masks[0]);
    layout.green = MakeChannel(masks[1]);
    layout.blue = MakeChannel(masks[2]);

    layout.pixelOffset = U32(&head[10]);
    // This check and the next keep two later unsigned subtractions from wrapping: the palette room
    // in ReadPalette and the bytes left for pixels.
    if (layout.pixelOffset < headerEnd)
        ThrowPictureError(path, "the BMP pixel data offset lies inside the header");
    if (layout.pixelOffset > fileSize)
        ThrowPictureError(path, "the BMP pixel data offset lies beyond the end of the file");
    if (bitCount <= 8)
        ReadPalette(file, layout, headerEnd, bitCount, core, colorsUsed);

    const std::uint64_t rowBits = static_cast<std::uint64_t>(width) * bitCount;
    // Rows are padded to 4 bytes. At 5 pixels of 24 bits, 120 bits give a stride of 16 and 15
    // bytes for the last row; 3 such rows need 16 * 2 + 15 = 47 bytes.
    layout.stride = (rowBits + 31) / 32 * 4;
    layout.lastRowBytes = (rowBits + 7) / 8;
    const std::uint64_t needed = layout.stride * static_cast<std::uint64_t>(height - 1) + layout.lastRowBytes;
    if (fileSize - layout.pixelOffset < needed)
        ThrowPictureError(path, "the BMP pixel data is truncated (" + std::to_string(needed) + " bytes needed, " +
                                    std::to_string(fileSize - layout.pixelOffset) + " present)");
    return layout;
}

// A whole row of 16- or 32-bit bit-field pixels.
template <typename TWord>
void ConvertFieldsRow(const TBmpLayout& l, const std::uint8_t* src, TColorRef* dst)
{
    for (int x = 0; x < l.width; ++x, src += sizeof(TWord)) {
        TWord word;
        // The row is a plain byte buffer, so the word is copied out rather than read through a
        // cast pointer.
        std::memcpy(&word, src, sizeof word);
        const std::uint32_t p = word;
        dst[x] = 0xFF000000u | (TColorRef{l.red.scale[(p >> l.red.shift) & l.red.mask]} << 16) |
                 (TColorRef{l.green.scale[(p >> l.green.shift) & l.green.mask]} << 8) |
                 l.blue.scale[(p >> l.blue.shift) & l.blue.mask];
    }
}

void ConvertRow(const TBmpLayout& l, const std::uint8_t* src, TColorRef* dst)
{
    const int w = l.width;
    switch (l.format) {
    case TRowFormat::Indexed1:
        // The leftmost pixel is the highest bit: x = 10 takes byte 1 shifted right by 5.
        for (int x = 0; x < w; ++x)
            dst[x] = l.palette[(src[x >> 3] >> (7 - (x & 7))) & 1];
        break;
    case TRowFormat::Indexed4:
        // Even x takes the high half of the byte, odd x the low half.
        for (int x = 0; x < w; ++x)
            dst[x] = l.palette[(x & 1) ? (src[x >> 1] & 0x0F) : (src[x >> 1] >> 4)];
        break;
    case TRowFormat::Indexed8:
        for (int x = 0; x < w; ++x)
            dst[x] = l.palette[src[x]];
        break;
    case TRowFormat::Fields16:
        ConvertFieldsRow<std::uint16_t>(l, src, dst);
        break;
    case TRowFormat::Bgr24:
        for (int x = 0; x < w; ++x, src += 3)
            dst[x] = 0xFF000000u | (TColorRef{src[2]} << 16) | (TColorRef{src[1]} << 8) | src[0];
        break;
    case TRowFormat::Bgrx32:
        std::memcpy(dst, src, static_cast<std::size_t>(w) * 4);
        // The fourth byte can hold anything in the file, so alpha is forced to opaque.
        for (int x = 0; x < w; ++x)
            dst[x] |= 0xFF000000u;
        break;
    case TRowFormat::Fields32:
        ConvertFieldsRow<std::uint32_t>(l, src, dst);
        break;
    }
}

}  // namespace

TBitmap LoadBmpFile(const std::string& path, std::FILE* stream)
{
    TBmpFile file(path, stream);
    const TBmpLayout layout = ReadLayout(file);

    TBitmap bitmap(layout.width, layout.height);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(layout.stride));
    // ReadLayout leaves the position behind the header or palette. From here the rows are read in
    // sequence without further seeks.
    file.Seek(layout.pixelOffset);
    for (int i = 0; i < layout.height; ++i) {
        const bool last = i == layout.height - 1;
        file.Read(row.data(), static_cast<std::size_t>(last ? layout.lastRowBytes : layout.stride));
        // Bottom-up files store the lowest row first: with height 3, i = 0 fills row 2.
        const int y = layout.topDown ? i : layout.height - 1 - i;
        ConvertRow(layout, row.data(), bitmap.ScanLine(y));
    }
    return bitmap;
}
