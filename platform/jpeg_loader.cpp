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

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <jpeglib.h>

#include "platform/picture_loader_formats.h"

namespace {

// A hostile progressive file can hold thousands of tiny scans, each of
// which makes libjpeg pass over the whole coefficient buffer. Real encoders
// write about ten.
constexpr int kMaxScans = 500;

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

static void JpegLimitScans(j_common_ptr cinfo)
{
    if (!cinfo->is_decompressor)
        return;
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number <= kMaxScans)
        return;
    auto* trap = reinterpret_cast<TJpegErrorTrap*>(cinfo->err);
    std::snprintf(trap->message, sizeof trap->message, "more than %d scans", kMaxScans);
    std::longjmp(trap->jump, 1);
}

}  // extern "C"

struct TFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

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

TBitmap LoadJpegFile(const std::string& path)
{
    std::unique_ptr<std::FILE, TFileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        ThrowPictureError(path, std::strerror(errno));

    TJpegDecoder decoder;
    if (!decoder.ReadHeader(file.get()))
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
