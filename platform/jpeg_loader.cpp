// JPEG files through libjpeg-turbo's jpeglib API, decoded straight into the
// bitmap's rows as BGRX (libjpeg-turbo writes 0xFF into the X byte).
//
// libjpeg reports a fatal error by calling error_exit, which must not
// return. Ours longjmps back to the setjmp in TJpegDecoder's two guarded
// steps; those steps and everything libjpeg calls from them hold no C++
// object with a destructor, so the jump skips nothing that needs cleaning
// up. The step then returns false and the caller throws, outside the
// guarded region. Warnings and trace messages are dropped, never printed.
//
// A truncated file whose header and the start of its scan data are intact
// is shown: libjpeg warns "premature end of data", and the part that is
// missing comes out as plain grey (the zero coefficients it substitutes).
// A partial download thus shows what arrived, as browsers show it. A file
// cut before its scan data starts is refused.

#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "platform/picture_loader_formats.h"

namespace {


struct TJpegErrorTrap {
    jpeg_error_mgr pub;  // first, so libjpeg's pointer to it is a pointer to the trap
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

extern "C" {

static void JpegErrorExit(j_common_ptr cinfo)
{
    auto* trap = reinterpret_cast<TJpegErrorTrap*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, trap->message);
    std::longjmp(trap->jump, 1);
}

static void JpegDropMessage(j_common_ptr, int) {}

static void JpegDropOutput(j_common_ptr) {}

// The scan count is read ahead (CountScansUpTo); this catches a file whose
// scans libjpeg finds where the count did not, at the first scan too many.
static void JpegLimitScans(j_common_ptr cinfo)
{
    if (!cinfo->is_decompressor)
        return;
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number <= kMaxJpegScans)
        return;
    auto* trap = reinterpret_cast<TJpegErrorTrap*>(cinfo->err);
    std::snprintf(trap->message, sizeof trap->message, "more than %d scans", static_cast<int>(kMaxJpegScans));
    std::longjmp(trap->jump, 1);
}

}  // extern "C"

// The file's bytes through a buffer, for walking its markers ahead of
// libjpeg.
class TJpegByteReader {
public:
    explicit TJpegByteReader(std::FILE* file) : file_(file) {}

    // The next byte, or -1 at the end of the file.
    int Next()
    {
        if (pos_ == end_ && !Fill())
            return -1;
        return buffer_[pos_++];
    }

    bool Skip(std::size_t count)
    {
        while (count > end_ - pos_) {
            count -= end_ - pos_;
            if (!Fill())
                return false;
        }
        pos_ += count;
        return true;
    }

    // The code of the next marker, found as libjpeg finds it: anything up
    // to a 0xFF is passed over (entropy-coded data, or garbage that libjpeg
    // skips with a warning), fill bytes are dropped, and 0xFF 0x00 is a
    // stuffed data byte. -1 at the end of the file.
    int NextMarkerCode()
    {
        for (;;) {
            if (!SkipPastNextFF())
                return -1;
            int code = Next();
            while (code == 0xFF)
                code = Next();
            if (code != 0)
                return code;
        }
    }

private:
    bool Fill()
    {
        pos_ = 0;
        end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
        return end_ > 0;
    }

    bool SkipPastNextFF()
    {
        for (;;) {
            const void* hit = std::memchr(buffer_.data() + pos_, 0xFF, end_ - pos_);
            if (hit) {
                pos_ = static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - buffer_.data()) + 1;
                return true;
            }
            if (!Fill())
                return false;
        }
    }

    std::FILE* file_;
    std::array<std::uint8_t, 64 * 1024> buffer_{};
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
};

// The number of scans (start-of-scan markers) before the end of the
// picture, counting no further than limit + 1: a walk over the marker
// segments that skips the entropy-coded data with memchr, far cheaper than
// libjpeg's pass over the whole coefficient buffer for every scan. A file
// that is no JPEG, or whose structure the walk loses, counts what was seen
// and is left to libjpeg, whose own limit (JpegLimitScans) still holds.
int CountScansUpTo(std::FILE* file, int limit)
{
    TJpegByteReader in(file);
    if (in.Next() != 0xFF || in.Next() != 0xD8)
        return 0;
    int scans = 0;
    for (;;) {
        const int code = in.NextMarkerCode();
        if (code < 0 || code == 0xD9)  // end of file, end of picture
            return scans;
        const bool standalone = (code >= 0xD0 && code <= 0xD8) || code == 0x01;  // RSTn, SOI, TEM
        if (standalone)
            continue;
        if (code == 0xDA && ++scans > limit)
            return scans;
        const int high = in.Next(), low = in.Next();
        const int length = high << 8 | low;
        if (low < 0 || length < 2 || !in.Skip(static_cast<std::size_t>(length - 2)))
            return scans;
    }
}

// Adobe writes CMYK inverted (0 = full ink), and so does nearly every
// other encoder since; without the Adobe marker the values are taken as
// plain ink amounts.
void CmykRowsToBgrx(JSAMPROW* rows, JDIMENSION count, JDIMENSION width, bool inverted)
{
    for (JDIMENSION r = 0; r < count; ++r) {
        std::uint8_t* p = rows[r];
        for (JDIMENSION x = 0; x < width; ++x, p += 4) {
            unsigned c = p[0], m = p[1], y = p[2], k = p[3];
            if (!inverted) {
                c = 255 - c;
                m = 255 - m;
                y = 255 - y;
                k = 255 - k;
            }
            p[0] = static_cast<std::uint8_t>((y * k + 127) / 255);
            p[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
            p[2] = static_cast<std::uint8_t>((c * k + 127) / 255);
            p[3] = 0xFF;
        }
    }
}

class TJpegDecoder {
public:
    TJpegDecoder()
    {
        std::memset(&cinfo_, 0, sizeof cinfo_);
        std::memset(&trap_, 0, sizeof trap_);
        cinfo_.err = jpeg_std_error(&trap_.pub);
        trap_.pub.error_exit = JpegErrorExit;
        trap_.pub.emit_message = JpegDropMessage;
        trap_.pub.output_message = JpegDropOutput;
        progress_.progress_monitor = JpegLimitScans;
    }
    ~TJpegDecoder() { jpeg_destroy_decompress(&cinfo_); }
    TJpegDecoder(const TJpegDecoder&) = delete;
    TJpegDecoder& operator=(const TJpegDecoder&) = delete;

    // Guarded: reads the markers up to the first scan and chooses the
    // output colour space. Allocates no pixel memory.
    bool ReadHeader(std::FILE* file)
    {
        if (setjmp(trap_.jump))
            return false;
        jpeg_create_decompress(&cinfo_);
        cinfo_.progress = &progress_;
        jpeg_stdio_src(&cinfo_, file);
        jpeg_read_header(&cinfo_, TRUE);
        cmyk_ = cinfo_.jpeg_color_space == JCS_CMYK || cinfo_.jpeg_color_space == JCS_YCCK;
        cinfo_.out_color_space = cmyk_ ? JCS_CMYK : JCS_EXT_BGRX;
        return true;
    }

    // Guarded: decodes every scan line into rows[0 .. Height() - 1], each
    // Width() * 4 bytes, in whole batches.
    bool Decode(JSAMPROW* rows)
    {
        if (setjmp(trap_.jump))
            return false;
        jpeg_start_decompress(&cinfo_);
        if (cinfo_.output_width != cinfo_.image_width || cinfo_.output_height != cinfo_.image_height ||
            cinfo_.output_components != 4) {
            std::snprintf(trap_.message, sizeof trap_.message, "unexpected decoder output layout");
            return false;
        }
        const bool inverted = cinfo_.saw_Adobe_marker;
        while (cinfo_.output_scanline < cinfo_.output_height) {
            const JDIMENSION first = cinfo_.output_scanline;
            const JDIMENSION got =
                jpeg_read_scanlines(&cinfo_, rows + first, cinfo_.output_height - first);
            if (cmyk_)
                CmykRowsToBgrx(rows + first, got, cinfo_.output_width, inverted);
        }
        // No jpeg_finish_decompress: every pixel is in place, and what may
        // follow the last scan is of no use to us and could only fail.
        return true;
    }

    JDIMENSION Width() const { return cinfo_.image_width; }
    JDIMENSION Height() const { return cinfo_.image_height; }
    const char* Message() const { return trap_.message; }

private:
    jpeg_decompress_struct cinfo_;
    TJpegErrorTrap trap_;
    jpeg_progress_mgr progress_{};
    bool cmyk_ = false;
};

}  // namespace

TBitmap LoadJpegFile(const std::string& path, std::FILE* file)
{
    if (CountScansUpTo(file, kMaxJpegScans) > kMaxJpegScans)
        ThrowPictureError(path, "the JPEG file has more than " + std::to_string(kMaxJpegScans) + " scans");
    if (fseeko(file, 0, SEEK_SET) != 0)
        ThrowPictureError(path, "the file cannot be read");

    TJpegDecoder decoder;
    if (!decoder.ReadHeader(file))
        ThrowPictureError(path, std::string("not a readable JPEG file (") + decoder.Message() + ")");
    CheckPictureSize(path, decoder.Width(), decoder.Height());

    // Decode writes every pixel or fails, and a failure drops the bitmap.
    TBitmap bitmap;
    bitmap.SetSizeUninitialized(static_cast<int>(decoder.Width()), static_cast<int>(decoder.Height()));
    std::vector<JSAMPROW> rows(static_cast<std::size_t>(bitmap.Height()));
    for (int y = 0; y < bitmap.Height(); ++y)
        rows[static_cast<std::size_t>(y)] = reinterpret_cast<JSAMPROW>(bitmap.ScanLine(y));
    if (!decoder.Decode(rows.data()))
        ThrowPictureError(path, std::string("damaged JPEG file (") + decoder.Message() + ")");
    return bitmap;
}
