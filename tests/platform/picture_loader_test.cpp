/*
 * Feeds LoadPictureFile with JPEG, BMP and ICO files made on the spot in a scratch folder, and
 * checks either the pixels that come back or the EPictureError that is thrown. A picture starts as
 * a TBitmap, often four flat quadrants, goes through a fixture encoder or Qt, may then be cut or
 * patched at byte level, and is loaded again for comparison. Expected refusals pass through
 * ExpectRefused, which wants both the path and a given phrase in the message, so the wording of
 * the loader's messages is part of what is tested. The tests of hostile headers run that check
 * inside LargestAllocationDuring. The watch and the memory limit are shared globals, set and put
 * back around one piece of work.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>

#include <sys/stat.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include "platform/picture_loader.h"
#include "tests/support/allocation_hooks.h"
#include "tests/platform/picture_fixtures.h"

using namespace picture_fixtures;

// Failed comparisons print the sizes, not a dump of pixel memory.
static void PrintTo(const TBitmap& b, std::ostream* os) { *os << b.Width() << " x " << b.Height() << " bitmap"; }

// ---- Allocation watch ----
// The hostile-header tests must show that no huge pixel buffer is ever
// requested, not merely that the call fails in the end; every C++
// allocation of this program goes through here and the largest request
// made while a watch runs is recorded.

using allocation_hooks::g_largestRequest;
using allocation_hooks::g_refuseAbove;
using allocation_hooks::g_watching;

namespace {

// Gives the size in bytes of the largest single request, not the sum, so many small allocations do
// not show. Calls must not be nested: an inner one would zero the record of the outer one and then
// switch the watch off.
std::size_t LargestAllocationDuring(const std::function<void()>& work)
{
    g_largestRequest = 0;
    g_watching = true;
    work();
    g_watching = false;
    return g_largestRequest;
}

// Runs `work` with every allocation above `limit` bytes failing.
void WithMemoryLimit(std::size_t limit, const std::function<void()>& work)
{
    // The limit applies to each request on its own. It must stay above what the test itself needs
    // inside `work`, such as strings and the message of the exception.
    g_refuseAbove = limit;
    work();
    // No request can be larger than SIZE_MAX, so this value means no limit.
    g_refuseAbove = SIZE_MAX;
}

// 16 MiB, chosen between two sizes: the longest file loaded under the watch is a one-row BMP of
// about 6.25 MB, while the bitmap for 10000 x 5001 pixels, just over the limit, would take about
// 200 MB.
constexpr std::size_t kSmallAllocation = 16u << 20;

// ---- Pictures and checks ----

// Four flat quadrants (red, green / blue, white) of an odd size, so that
// partial blocks, padding and subsampling edges all occur.
TBitmap Quadrants(int width = 37, int height = 21)
{
    // The halves round down: 37 x 21 gives 18 columns on the left and 19 on the right, 10 rows
    // above and 11 below. With a height of 1 the top half is empty and only blue and white occur.
    TBitmap b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2, bottom = y >= height / 2;
            // Colours are written as alpha, red, green, blue from the top byte down. Alpha is FF
            // because the loader returns opaque pixels and whole bitmaps are compared with ==.
            b.SetPixel(x, y, bottom ? (right ? 0xFFFFFFFFu : 0xFF0000FFu) : (right ? 0xFF00FF00u : 0xFFFF0000u));
        }
    return b;
}

// A bitmap without pixels passes, so callers check the size as well.
bool AllOpaque(const TBitmap& b)
{
    for (std::size_t i = 0; i < b.PixelCount(); ++i)
        if ((b.Bits()[i] >> 24) != 0xFFu)
            return false;
    return true;
}

// The largest difference among red, green and blue, not their sum: 0xFFFF0000 against 0xFFFA0403
// gives 5. Alpha is left out, which is why opacity has its own check. The casts to int matter,
// since an unsigned difference would wrap instead of going negative.
int ChannelDistance(TColorRef a, TColorRef b)
{
    int worst = 0;
    for (int shift : {0, 8, 16})
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                         static_cast<int>((b >> shift) & 0xFF)));
    return worst;
}

// Converting to RGB32 first gives one layout whatever the Qt reader returned, palette and grey
// images included. With the top byte set to FF the result can be compared with == against the
// loader's opaque pixels.
TBitmap FromQImage(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    TBitmap b(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            b.SetPixel(x, y, image.pixel(x, y) | 0xFF000000u);
    return b;
}

// A second opinion on the same bytes: a mistake made alike by a fixture encoder and the loader
// would cancel out in a round trip, but not here.
TBitmap DecodeWithQt(const TBytes& bytes, const char* format)
{
    return FromQImage(QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), format));
}

TBytes EncodeWithQt(const TBitmap& picture, const char* format)
{
    QImage image(picture.Width(), picture.Height(), QImage::Format_RGB32);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            image.setPixel(x, y, picture.Pixel(x, y));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // ADD_FAILURE does not leave the function. The test is marked as failed with Qt's reason, and
    // the caller still receives whatever bytes were written.
    if (!writer.write(image))
        ADD_FAILURE() << "Qt cannot write " << format << ": " << writer.errorString().toStdString();
    return TBytes(data.begin(), data.end());
}

// The load fails with EPictureError, its message names the file and
// contains `reason`.
void ExpectRefused(const std::string& path, const std::string& reason)
{
    // Only EPictureError is accepted. An exception of another type, std::bad_alloc for one, passes
    // through here and fails the test.
    try {
        LoadPictureFile(path);
        ADD_FAILURE() << path << " was loaded";
    } catch (const EPictureError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find(reason), std::string::npos) << "expected \"" << reason << "\" in: " << message;
    }
}

// `count` must not exceed bytes.size(), as the end iterator is not checked.
TBytes Head(const TBytes& bytes, std::size_t count) { return TBytes(bytes.begin(), bytes.begin() + count); }

}  // namespace

// ---- Extensions ----

TEST(PictureLoader, ChoosesTheDecoderByExtensionInAnyCase)
{
    // The rows fix what counts as the extension: the text after the last dot of the last path
    // component. So "dir.jpg/noext" has none and "a.jpg.png" is a png. "/x/y/.jpg" is taken,
    // although std::filesystem's extension() would return nothing for a name that starts with its
    // only dot.
    struct Case { const char* path; bool loadable; } cases[] = {
        {"a.jpg", true}, {"A.JPG", true}, {"b.jpeg", true}, {"b.JpEg", true}, {"c.bmp", true},
        {"C.BMP", true}, {"d.ico", true}, {"D.Ico", true}, {"/x/y/.jpg", true}, {"pics.d/e.jpg", true},
        {"e.png", false}, {"E.PNG", false}, {"f.gif", false}, {"g.emf", false}, {"h.wmf", false},
        {"ImageUrl.txt", false}, {"noext", false}, {"dir.jpg/noext", false}, {"a.jpg.png", false},
        {"a.", false}, {"a.jpgx", false}, {"", false},
    };
    // None of the files exists: a name the loader takes fails on the file,
    // any other on its type.
    for (const Case& c : cases) {
        try {
            LoadPictureFile(c.path);
            ADD_FAILURE() << c.path << " was loaded";
        } catch (const EPictureError& e) {
            const std::string message = e.what();
            // A refusal by type is recognised by these two phrases; any other message means that
            // the loader went on to the file. If the loader's wording changes, this must change
            // with it, or refused types would count as taken and the false rows would fail.
            const bool refusedType = message.find("are not shown") != std::string::npos ||
                                     message.find("no picture extension") != std::string::npos;
            EXPECT_EQ(!refusedType, c.loadable) << c.path << ": " << message;
        }
    }
}

TEST(PictureLoader, RefusesOtherTypesEvenWithValidContent)
{
    TScratchFolder folder;
    // A valid PNG that Qt could decode, so only the name can be the cause of these refusals.
    const TBytes png = EncodeWithQt(Quadrants(), "PNG");
    ExpectRefused(folder.Write("cat.png", png), "\"png\"");
    // The message quotes the extension in lower case, whatever the case in the name.
    ExpectRefused(folder.Write("cat.PNG", png), "\"png\"");
    ExpectRefused(folder.Write("cat.gif", png), "\"gif\"");
    ExpectRefused(folder.Write("cat.emf", png), "\"emf\"");
    ExpectRefused(folder.Write("cat.wmf", png), "\"wmf\"");
    // The content is a good JPEG: a loader that looked into the bytes to find the type would load
    // it.
    ExpectRefused(folder.Write("cat", EncodeJpeg(Quadrants(), TJpegKind::Baseline420)), "no picture extension");
}

TEST(PictureLoader, RefusesFilesThatAreNotThere)
{
    TScratchFolder folder;
    for (const char* name : {"empty.jpg", "empty.JPEG", "empty.bmp", "empty.ico"})
        ExpectRefused(folder.Write(name, {}), "empty");
    // The start of the system's own text for ENOENT, so the message has to pass on why the file
    // could not be opened.
    ExpectRefused(folder.Path("missing.jpg"), "No such file");
    // On Linux a directory can be opened for reading, so a successful open does not show that
    // there is a file behind the name; the type has to be checked.
    std::filesystem::create_directory(folder.Path("folder.jpg"));
    ExpectRefused(folder.Path("folder.jpg"), "not a regular file");
    // Opened for reading, a FIFO would wait for a writer that never comes.
    ASSERT_EQ(mkfifo(folder.Path("pipe.jpg").c_str(), 0644), 0);
    ExpectRefused(folder.Path("pipe.jpg"), "not a regular file");
}

TEST(PictureLoader, RefusesContentThatDoesNotMatchTheExtension)
{
    TScratchFolder folder;
    // All three are whole files of their own format. The refusal can therefore come only from the
    // mismatch between name and content, not from damage.
    const TBytes jpeg = EncodeJpeg(Quadrants(), TJpegKind::Baseline420);
    const TBytes bmp = EncodeBmp(Quadrants(), BmpFormat(40, 24));
    const TBytes png = EncodeWithQt(Quadrants(), "PNG");
    ExpectRefused(folder.Write("jpeg.bmp", jpeg), "not a BMP file");
    ExpectRefused(folder.Write("jpeg.ico", jpeg), "not a readable ICO file");
    ExpectRefused(folder.Write("bmp.jpg", bmp), "not a readable JPEG file");
    ExpectRefused(folder.Write("bmp.ico", bmp), "not a readable ICO file");
    ExpectRefused(folder.Write("png.jpg", png), "not a readable JPEG file");
    ExpectRefused(folder.Write("png.ico", png), "not a readable ICO file");
    ExpectRefused(folder.Write("png.bmp", png), "not a BMP file");
}

TEST(PictureLoader, ReadsUpperCaseExtensions)
{
    TScratchFolder folder;
    const TBitmap picture = Quadrants();
    // BMP at 24 bits and ICO lose nothing, so the whole picture is compared. JPEG is lossy, so
    // below only the size and one pixel within a tolerance are.
    EXPECT_EQ(LoadPictureFile(folder.Write("CAT.BMP", EncodeBmp(picture, BmpFormat(40, 24)))), picture);
    EXPECT_EQ(LoadPictureFile(folder.Write("CAT.ICO", EncodeWithQt(picture, "ICO"))), picture);
    for (const char* name : {"CAT.JPG", "CAT.JPEG", "Cat.Jpeg"}) {
        const TBitmap loaded = LoadPictureFile(folder.Write(name, EncodeJpeg(picture, TJpegKind::Baseline444)));
        EXPECT_EQ(loaded.Width(), picture.Width()) << name;
        // The red quadrant is 18 x 10 pixels, so the first 8 x 8 block, which holds (3, 3), is
        // flat and no edge blurs into it.
        EXPECT_LE(ChannelDistance(loaded.Pixel(3, 3), 0xFFFF0000u), 8) << name;
    }
}

// ---- JPEG ----

TEST(JpegLoader, DecodesEveryColourLayoutIntoOpaqueBgrx)
{
    struct Case { const char* name; TJpegKind kind; } cases[] = {
        {"baseline 4:2:0", TJpegKind::Baseline420}, {"baseline 4:4:4", TJpegKind::Baseline444},
        {"progressive", TJpegKind::Progressive}, {"greyscale", TJpegKind::Grey}, {"Adobe CMYK", TJpegKind::Cmyk},
        // libjpeg's scan scripts with the most scans pass the scan limit.
        {"progressive greyscale", TJpegKind::ProgressiveGrey}, {"progressive Adobe CMYK", TJpegKind::ProgressiveCmyk},
    };
    TScratchFolder folder;
    const TBitmap picture = Quadrants();
    for (const Case& c : cases) {
        const TBitmap loaded = LoadPictureFile(folder.Write("q.jpg", EncodeJpeg(picture, c.kind)));
        ASSERT_EQ(loaded.Width(), picture.Width()) << c.name;
        ASSERT_EQ(loaded.Height(), picture.Height()) << c.name;
        EXPECT_TRUE(AllOpaque(loaded)) << c.name;
        // Quadrant centres, away from the blurred edges between them.
        for (auto [x, y] : {std::pair{4, 4}, {32, 4}, {4, 17}, {32, 17}}) {
            TColorRef want = picture.Pixel(x, y);
            if (c.kind == TJpegKind::Grey || c.kind == TJpegKind::ProgressiveGrey) {
                // The grey encoder keeps only the green channel, so the green and white quadrants
                // come back white and the red and blue ones black.
                const TColorRef g = (want >> 8) & 0xFF;
                want = 0xFF000000u | g << 16 | g << 8 | g;
            }
            EXPECT_LE(ChannelDistance(loaded.Pixel(x, y), want), 6) << c.name << " at " << x << "," << y;
        }
    }
}

TEST(JpegLoader, MatchesAnIndependentDecoderPixelForPixel)
{
    // A picture with detail everywhere: any row, column or channel mix-up
    // shows against Qt's own JPEG reader, which uses the same IDCT.
    TBitmap picture(97, 61);
    // Red follows the column, green the row and blue both, so swapped axes or channels change
    // pixels. The masks make the ramps jump: red is 255 at column 51 and 4 at column 52 (260 &
    // 0xFF). Neither 97 nor 61 is a multiple of 8, so blocks at the right and bottom edges are
    // only partly used.
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.SetPixel(x, y, 0xFF000000u | static_cast<TColorRef>((x * 5) & 0xFF) << 16 |
                                       static_cast<TColorRef>((y * 7) & 0xFF) << 8 |
                                       static_cast<TColorRef>((x * y) & 0xFF));
    TScratchFolder folder;
    for (TJpegKind kind : {TJpegKind::Baseline420, TJpegKind::Progressive}) {
        const TBytes bytes = EncodeJpeg(picture, kind);
        // Exact equality, without a tolerance: another choice of IDCT or chroma upsampling in the
        // loader would show up here.
        EXPECT_EQ(LoadPictureFile(folder.Write("detail.jpg", bytes)), DecodeWithQt(bytes, "JPEG"));
    }
}

TEST(JpegLoader, ShowsATruncatedFileWithTheMissingPartGrey)
{
    // White everywhere, so any row that decoded from real data is white and
    // any row that libjpeg made up is its mid grey.
    TBitmap white(64, 256);
    white.Fill(0xFFFFFFFFu);
    TScratchFolder folder;
    for (TJpegKind kind : {TJpegKind::Baseline420, TJpegKind::Progressive}) {
        const TBytes whole = EncodeJpeg(white, kind);
        const std::size_t scan = FindMarker(whole, 0xDA);
        ASSERT_LT(scan, whole.size());
        // Keeps the headers and half of the bytes from the first scan marker on. In the baseline
        // file, which has one scan, that loses the lower rows; in the progressive file it loses
        // the later scans.
        const TBytes cut = Head(whole, scan + (whole.size() - scan) / 2);
        const std::string path = folder.Write("cut.jpg", cut);
        // Googletest allows one stderr capture at a time. It is ended right after the load, before
        // an ASSERT can leave the test with the capture still open.
        testing::internal::CaptureStderr();
        const TBitmap loaded = LoadPictureFile(path);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "libjpeg's warning must not be printed";
        ASSERT_EQ(loaded.Width(), 64);
        ASSERT_EQ(loaded.Height(), 256);
        EXPECT_TRUE(AllOpaque(loaded));
        if (kind == TJpegKind::Baseline420) {
            EXPECT_LE(ChannelDistance(loaded.Pixel(10, 0), 0xFFFFFFFFu), 2);
            // Row 255 is the last one. A block without data has only zero coefficients, which
            // decode to the middle sample value 128, hence 0x808080.
            EXPECT_LE(ChannelDistance(loaded.Pixel(10, 255), 0xFF808080u), 2);
        } else {
            // The first scans of a progressive file carry the whole picture
            // coarsely; what is cut off is detail.
            EXPECT_LE(ChannelDistance(loaded.Pixel(10, 255), 0xFFFFFFFFu), 16);
        }
    }
}

TEST(JpegLoader, RefusesFilesThatStopBeforeTheirPixels)
{
    TScratchFolder folder;
    const TBytes whole = EncodeJpeg(Quadrants(), TJpegKind::Baseline420);
    const std::size_t scan = FindMarker(whole, 0xDA);
    // The cuts go deeper step by step. 40 bytes hold the start marker (2), the JFIF segment (18)
    // and the first 20 of the 69 bytes of a quantisation table. `scan + 6` keeps 6 of the 14 bytes
    // of the scan header. None of them reaches entropy-coded data, so unlike a file cut in its
    // scan there is nothing to show.
    struct Case { const char* name; TBytes bytes; } cases[] = {
        {"start marker only", Head(whole, 2)},
        {"cut in the tables", Head(whole, 40)},
        {"cut right before the scan", Head(whole, scan)},
        {"cut inside the scan header", Head(whole, scan + 6)},
        {"garbage", TBytes(500, 0x5A)},
        {"text", TBytes{'h', 't', 'm', 'l', '>', '\n'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        // Only the words common to these refusals are asked for, as the files fail at different
        // points.
        ExpectRefused(folder.Write("bad.jpg", c.bytes), "JPEG file");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

TEST(JpegLoader, SurvivesCorruptScanData)
{
    // Whatever libjpeg makes of damaged entropy data, the result is a whole
    // opaque picture or a clean refusal, and nothing is printed.
    TScratchFolder folder;
    const TBitmap picture = Quadrants(80, 64);
    const TBytes whole = EncodeJpeg(picture, TJpegKind::Baseline420);
    // 14 is the scan header of a three-component file: marker 2, length 2, component count 1, two
    // bytes for each of 3 components, and 3 closing bytes. What follows is entropy-coded data.
    const std::size_t scan = FindMarker(whole, 0xDA) + 14;
    // 0xFF is the byte that introduces a marker, so that fill can make the data seem to end early,
    // while 0x00 and 0x37 are read as code bits.
    for (std::uint8_t fill : {0x00, 0xFF, 0x37}) {
        TBytes bytes = whole;
        // Damages up to 40 bytes, starting 20 bytes into the data so that the first blocks stay
        // good. The test `i + 2 < bytes.size()` spares the last two bytes, the end marker FF D9.
        for (std::size_t i = scan + 20; i < scan + 60 && i + 2 < bytes.size(); ++i)
            bytes[i] = fill;
        testing::internal::CaptureStderr();
        try {
            const TBitmap loaded = LoadPictureFile(folder.Write("corrupt.jpg", bytes));
            EXPECT_EQ(loaded.Width(), picture.Width());
            EXPECT_TRUE(AllOpaque(loaded));
        } catch (const EPictureError&) {
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << int{fill};
    }
}

TEST(JpegLoader, RefusesHugeHeadersBeforeAllocatingPixels)
{
    TScratchFolder folder;
    // The files stay tiny; only the size in the frame header is rewritten afterwards.
    const TBytes small = EncodeJpeg(Quadrants(16, 8), TJpegKind::Baseline420);
    const TBytes smallProgressive = EncodeJpeg(Quadrants(16, 8), TJpegKind::Progressive);
    // The limit lies at 50,000,000 pixels: 10000 x 5001 is one row above it. 65500 x 65500 is
    // 4,290,250,000, which as a signed 32-bit product would be -4,717,296 and slip under a plain
    // comparison, so the product needs a wider type. 65535 exceeds libjpeg's own
    // JPEG_MAX_DIMENSION of 65500, which is why that row expects another reason.
    struct Case { const char* name; TBytes bytes; const char* reason; } cases[] = {
        {"16384 x 8192", WithFrameSize(small, 16384, 8192), "too large"},
        {"65500 x 65500", WithFrameSize(small, 65500, 65500), "too large"},
        {"progressive 65500 x 65500", WithFrameSize(smallProgressive, 65500, 65500), "too large"},
        {"one row too many", WithFrameSize(small, 10000, 5001), "too large"},
        {"65535 x 65535, beyond what JPEG allows", WithFrameSize(small, 65535, 65535), "65500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Write("huge.jpg", c.bytes);
        const std::size_t largest = LargestAllocationDuring([&] { ExpectRefused(path, c.reason); });
        EXPECT_LT(largest, kSmallAllocation);
    }
}

TEST(JpegLoader, ReportsAPictureThatDoesNotFitInMemory)
{
    // 4000 x 4000 is within the size limit; its 64 MB bitmap is refused.
    TScratchFolder folder;
    const TBytes small = EncodeJpeg(Quadrants(16, 8), TJpegKind::Baseline420);
    const std::string path = folder.Write("big.jpg", WithFrameSize(small, 4000, 4000));
    // 32 MiB is 33,554,432 bytes, below the 64,000,000 of the bitmap and far above what the small
    // file needs. The failed allocation has to arrive as an EPictureError that names the file,
    // since ExpectRefused does not catch std::bad_alloc.
    WithMemoryLimit(32u << 20, [&] { ExpectRefused(path, "not enough memory"); });
}

// `payload` wrapped in a comment segment, placed right after the start of
// the picture: where an Exif thumbnail, a whole JPEG of its own, would sit.
static TBytes WithCommentAfterStart(const TBytes& jpeg, const TBytes& payload)
{
    TBytes bytes(jpeg.begin(), jpeg.begin() + 2);
    // A segment's length counts its own two bytes but not the marker, and is stored big-endian: a
    // payload of 300 gives 302, written as 01 2E. It has 16 bits, so the payload can be at most
    // 65533 bytes.
    const std::size_t length = payload.size() + 2;
    bytes.insert(bytes.end(), {0xFF, 0xFE, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)});
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    bytes.insert(bytes.end(), jpeg.begin() + 2, jpeg.end());
    return bytes;
}

TEST(JpegLoader, CountsScansAgainstTheLimit)
{
    // Repeated refinement scans: legal enough for libjpeg, and each one a
    // pass over the whole picture.
    const TBytes progressive = EncodeJpeg(Quadrants(), TJpegKind::Progressive);
    // This file becomes the payload of a comment below, so it has to fit into one segment.
    const TBytes manyScans = WithLastScanRepeated(progressive, 3 * kMaxJpegScans);
    // The first two rows sit on either side of the limit. They need kMaxJpegScans to be at least
    // 10, the scans a progressive colour file starts with, because WithLastScanRepeated never
    // removes any. The third row fails if scans are counted by searching the bytes for FF DA: the
    // comment alone holds three times the limit, so the count must step over segments by their
    // length.
    struct Case { const char* name; TBytes bytes; bool loads; } cases[] = {
        {"as many scans as allowed", WithLastScanRepeated(progressive, kMaxJpegScans), true},
        {"one scan too many", WithLastScanRepeated(progressive, kMaxJpegScans + 1), false},
        {"a thumbnail's scans in a comment do not count", WithCommentAfterStart(progressive, manyScans), true},
    };
    TScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Write("scans.jpg", c.bytes);
        // Only the width is compared, since repeating a refinement scan can alter the coefficients
        // and with them the pixels.
        if (c.loads)
            EXPECT_EQ(LoadPictureFile(path).Width(), Quadrants().Width());
        else
            ExpectRefused(path, "more than " + std::to_string(kMaxJpegScans) + " scans");
    }
}

TEST(JpegLoader, RefusesAFileOfManyScansBeforeDecodingIt)
{
    // A small file (39 KB) whose 498 scans would each make libjpeg
    // pass over the coefficients of 5.3 megapixels: refused before the
    // picture's memory exists, so before any scan is decoded.
    TBitmap flat(2304, 2304);
    flat.Fill(0xFF6090C0u);
    const TBytes bytes = WithLastScanRepeated(EncodeJpeg(flat, TJpegKind::Progressive), 498);
    TScratchFolder folder;
    const std::string path = folder.Write("scans.jpg", bytes);
    // Started after the file is made, so that encoding the picture and copying its scans are not
    // timed.
    const auto start = std::chrono::steady_clock::now();
    const std::size_t largest = LargestAllocationDuring([&] { ExpectRefused(path, "scans"); });
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // The bound is the size of this picture's bitmap, 2304 x 2304 x 4 = 21,233,664 bytes: reaching
    // it would mean that the pixels had been allocated before the scans were counted.
    EXPECT_LT(largest, flat.PixelCount() * 4);
    EXPECT_LT(took.count(), 2.0) << "a refusal must not take a decode's time";
}

// ---- BMP ----

TEST(BmpLoader, ReadsEveryDepthAndRowOrder)
{
    const std::vector<TColorRef> anyColours = {0xFF123456u, 0xFFABCDEFu, 0xFF000000u, 0xFFFFFFFFu, 0xFF7F0080u,
                                               0xFF01FE02u, 0xFFC0C0C0u, 0xFF3399CCu, 0xFF804020u, 0xFF0000FFu,
                                               0xFF00FF00u, 0xFFFF0000u, 0xFF102030u, 0xFF405060u, 0xFF708090u,
                                               0xFFA0B0C0u, 0xFFD0E0F0u};
    // 5-bit 16 scales to 132, 6-bit 32 to 130; 0 and full stay 0 and 255.
    const std::vector<TColorRef> colours555 = {0xFF000000u, 0xFFFFFFFFu, 0xFFFF0000u, 0xFF00FF00u, 0xFF848484u};
    // Each channel value survives the round trip, so == can be used. 0x84 is 132: 132 >> 3 = 16 is
    // stored, and 16 * 255 / 31 = 131.6 rounds back to 132. For the 6-bit green, 0x82 is 130: 130
    // >> 2 = 32, and 32 * 255 / 63 = 129.5 rounds to 130.
    const std::vector<TColorRef> colours565 = {0xFF000000u, 0xFFFFFFFFu, 0xFF0000FFu, 0xFF848284u, 0xFFFF8200u};
    const std::vector<std::uint32_t> fields565 = {0xF800u, 0x07E0u, 0x001Fu};
    // Red sits in the top byte and the lowest byte is unused, so a loader that ignored the masks
    // and assumed the usual order would mix up the channels.
    const std::vector<std::uint32_t> fieldsRgbx = {0xFF000000u, 0x00FF0000u, 0x0000FF00u};
    struct Case {
        const char* name;
        TBmpFormat format;
        const std::vector<TColorRef>* colours;
        bool qtAgrees;  // Qt scales 5- and 6-bit channels by shifting, we to full range
    } cases[] = {
        {"core 1 bit", BmpFormat(12, 1), &anyColours, true},
        {"core 4 bits", BmpFormat(12, 4), &anyColours, true},
        {"core 8 bits", BmpFormat(12, 8), &anyColours, true},
        {"core 24 bits", BmpFormat(12, 24), &anyColours, true},
        {"1 bit", BmpFormat(40, 1), &anyColours, true},
        {"4 bits", BmpFormat(40, 4), &anyColours, true},
        {"4 bits, colours used", BmpFormat(40, 4, false, {}, true), &anyColours, true},
        {"8 bits", BmpFormat(40, 8), &anyColours, true},
        {"8 bits, top-down, colours used", BmpFormat(40, 8, true, {}, true), &anyColours, true},
        {"16 bits 5-5-5", BmpFormat(40, 16), &colours555, false},
        {"16 bits 5-6-5 fields", BmpFormat(40, 16, false, fields565), &colours565, false},
        {"16 bits 5-6-5 fields, V4, top-down", BmpFormat(108, 16, true, fields565), &colours565, false},
        {"24 bits", BmpFormat(40, 24), &anyColours, true},
        {"24 bits, top-down", BmpFormat(40, 24, true), &anyColours, true},
        {"32 bits", BmpFormat(40, 32), &anyColours, true},
        {"32 bits, top-down", BmpFormat(40, 32, true), &anyColours, true},
        {"32 bits RGBX fields", BmpFormat(40, 32, false, fieldsRgbx), &anyColours, true},
        {"32 bits RGBX fields, V5, top-down", BmpFormat(124, 32, true, fieldsRgbx), &anyColours, true},
    };
    TScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // EncodeBmp's palette can hold 2^bitCount colours, so 1 bit uses the first 2 of the list,
        // 4 bits 16 of the 17, and the other depths the whole list. Capping the exponent at 16
        // keeps the shift within size_t for the deeper formats.
        const std::size_t count = std::min(c.colours->size(), std::size_t{1} << std::min(c.format.bitCount, 16));
        TBitmap picture(7, 5);  // 7 wide: every depth has a partial byte or padding
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                picture.SetPixel(x, y, (*c.colours)[static_cast<std::size_t>(x * 3 + y * 5) % count]);
        const TBytes bytes = EncodeBmp(picture, c.format);
        const TBitmap loaded = LoadPictureFile(folder.Write("p.bmp", bytes));
        EXPECT_EQ(loaded, picture);
        if (c.qtAgrees) {
            EXPECT_EQ(loaded, DecodeWithQt(bytes, "BMP"));
        }
    }
}

TEST(BmpLoader, ReadsAHandWrittenFileBottomRowFirst)
{
    // 2 x 2, 24 bits: rows of 6 bytes padded to 8, the bottom row first.
    const TBytes bytes = {
        'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
        40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,
        16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // info header
        0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0,                      // bottom: red, white
        0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0, 0,                      // top: blue, green
    };
    TScratchFolder folder;
    const TBitmap loaded = LoadPictureFile(folder.Write("hand.bmp", bytes));
    ASSERT_EQ(loaded.Width(), 2);
    ASSERT_EQ(loaded.Height(), 2);
    // The bytes are literal, so an error shared by EncodeBmp and the loader cannot hide here. A
    // pixel is stored as blue, green, red: the first one, 00 00 FF, is red and belongs to the
    // bottom row, so it is expected at (0, 1).
    EXPECT_EQ(loaded.Pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(loaded.Pixel(1, 0), 0xFF00FF00u);
    EXPECT_EQ(loaded.Pixel(0, 1), 0xFFFF0000u);
    EXPECT_EQ(loaded.Pixel(1, 1), 0xFFFFFFFFu);
}

TEST(BmpLoader, ToleratesWhatCommonWritersGetWrong)
{
    TScratchFolder folder;
    const TBitmap picture = Quadrants(7, 5);
    // The last row's padding left out.
    TBytes bytes = EncodeBmp(picture, BmpFormat(40, 24));
    ASSERT_GT(bytes.size(), 3u);
    // A row is 7 * 3 = 21 bytes padded to 24, so exactly the 3 padding bytes go and every pixel is
    // still there.
    bytes.erase(bytes.end() - 3, bytes.end());
    EXPECT_EQ(LoadPictureFile(folder.Write("short.bmp", bytes)), picture);
    // A wrong file size in the file header, and a palette claiming more
    // colours than fit before the pixels: the colours present are used.
    bytes = EncodeBmp(picture, BmpFormat(40, 8, false, {}, true));
    // Offset 2 is the file size and offset 46 the number of colours used. The palette holds just
    // the four quadrant colours, 16 bytes from 54 up to the pixels at 70; 200 entries would take
    // 800 bytes, more than the whole file has.
    Put32(bytes, 2, 1);
    Put32(bytes, 46, 200);
    EXPECT_EQ(LoadPictureFile(folder.Write("claims.bmp", bytes)), picture);
}

TEST(BmpLoader, RefusesDamagedAndHostileHeaders)
{
    const TBytes base = EncodeBmp(Quadrants(7, 5), BmpFormat(40, 24));
    const TBytes paletted = EncodeBmp(Quadrants(7, 5), BmpFormat(40, 8));
    const TBytes core = EncodeBmp(Quadrants(7, 5), BmpFormat(12, 24));
    // Takes the file by value, so the base files stay intact and calls can be chained to patch
    // width and height. The value is written little-endian, into 4 bytes unless 2 are asked for.
    const auto patched = [](TBytes b, std::size_t at, std::uint32_t value, int bytes = 4) {
        bytes == 4 ? Put32(b, at, value) : Put16(b, at, value);
        return b;
    };
    // With a 40-byte header the masks follow at 54 (red), 58 (green) and 62 (blue), and the pixels
    // start at 66. Cutting at 58 therefore leaves only the red mask.
    const TBytes fields32 = EncodeBmp(Quadrants(7, 5), BmpFormat(40, 32, false, {0xFF0000u, 0xFF00u, 0xFFu}));
    const TBytes fields16 = EncodeBmp(Quadrants(7, 5), BmpFormat(40, 16, false, {0xF800u, 0x07E0u, 0x001Fu}));
    // Some rows depend on arithmetic. A core header has 16-bit sides at 18 and 20, so one 4-byte
    // patch sets both to 65535. A height of -2^31 has no positive counterpart in 32 bits, so it
    // must be refused before it is negated. 10000 x 5000 is exactly the pixel limit and so fails
    // only on its missing data. "pixel data cut" drops 10 bytes, 3 of padding and 7 of pixels,
    // beyond the missing padding that is tolerated.
    struct Case { const char* name; TBytes bytes; const char* reason; } cases[] = {
        {"signature only", Head(base, 2), "truncated"},
        {"wrong signature", patched(base, 0, 'X', 2), "not a BMP file"},
        {"html", TBytes{'<', 'h', 't', 'm', 'l', '>'}, "not a BMP file"},
        {"cut in the info header", Head(base, 30), "truncated"},
        {"OS/2 2.x header", patched(base, 14, 64), "header of 64 bytes"},
        {"header size 0", patched(base, 14, 0), "header of 0 bytes"},
        {"header size 2^32 - 1", patched(base, 14, 0xFFFFFFFFu), "header of 4294967295 bytes"},
        {"width 0", patched(base, 18, 0), "no pixels"},
        {"negative width", patched(base, 18, static_cast<std::uint32_t>(-7)), "no pixels"},
        {"height 0", patched(base, 22, 0), "no pixels"},
        {"100000 x 100000", patched(patched(base, 18, 100000), 22, 100000), "too wide or too tall"},
        {"65535 x 65535", patched(patched(base, 18, 65535), 22, 65535), "too large"},
        {"65535 x -65535", patched(patched(base, 18, 65535), 22, static_cast<std::uint32_t>(-65535)), "too large"},
        {"height -2^31", patched(base, 22, 0x80000000u), "too wide or too tall"},
        {"core 65535 x 65535", patched(core, 18, 0xFFFFFFFFu), "too large"},
        {"50 megapixels, passes the size check", patched(patched(base, 18, 10000), 22, 5000), "truncated"},
        {"one row more", patched(patched(base, 18, 10000), 22, 5001), "too large"},
        {"0 planes", patched(base, 26, 0, 2), "colour plane"},
        {"2 bits", patched(base, 28, 2, 2), "2 bits per pixel"},
        {"0 bits", patched(base, 28, 0, 2), "0 bits per pixel"},
        {"64 bits", patched(base, 28, 64, 2), "64 bits per pixel"},
        {"core 32 bits", patched(core, 24, 32, 2), "32 bits per pixel"},
        {"RLE8", patched(paletted, 30, 1), "run-length"},
        {"RLE4", patched(paletted, 30, 2), "run-length"},
        {"embedded JPEG", patched(base, 30, 4), "JPEG or PNG"},
        {"unknown compression", patched(base, 30, 99), "compression 99"},
        {"bit fields at 24 bits", patched(base, 30, 3), "bit fields"},
        {"mask with a gap", patched(fields32, 58, 0x0F0Fu), "mask"},
        {"16-bit mask wider than the pixel", patched(fields16, 54, 0x1F800u), "mask"},
        {"bit fields cut off", Head(fields32, 58), "truncated"},
        {"pixel offset inside the header", patched(base, 10, 20), "inside the header"},
        {"pixel offset beyond the file", patched(base, 10, 0xFFFFFFF0u), "beyond the end"},
        {"pixel data cut", Head(base, base.size() - 10), "truncated"},
        {"palette cut", Head(paletted, 54 + 100), "offset lies beyond"},
    };
    TScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Write("bad.bmp", c.bytes);
        const std::size_t largest = LargestAllocationDuring([&] { ExpectRefused(path, c.reason); });
        // This holds for the 10000 x 5000 row too, whose bitmap would be 200 MB: the length of the
        // pixel data has to be checked before the bitmap is made.
        EXPECT_LT(largest, kSmallAllocation);
    }
}

// A 1-bit BMP of width x height, with its pixel data all there (every bit
// 0) so that only its sides can make the loader refuse it, or with its
// headers only.
static TBytes OneBitBmp(std::uint32_t width, std::uint32_t height, bool withPixels = true)
{
    TBytes bytes = EncodeBmp(Quadrants(2, 1), BmpFormat(40, 1));
    // A 2 x 1 picture has a single row, padded to 4 bytes, so the pixels start 4 bytes before the
    // end: at 62, after 54 bytes of headers and two palette entries.
    const std::size_t pixelStart = bytes.size() - 4;
    Put32(bytes, 18, width);
    Put32(bytes, 22, height);
    // Rows are padded to 4 bytes: 50,000,000 pixels take 6,250,000 bytes. Widening to size_t first
    // keeps the product from wrapping at 32 bits. The size stored at offset 2 keeps its old value,
    // which the loader tolerates.
    bytes.resize(pixelStart + (withPixels ? (std::size_t{width} + 31) / 32 * 4 * height : 0), 0);
    return bytes;
}

TEST(PictureLoader, RefusesAnOverlongSideWhateverThePixelCount)
{
    // Within the pixel limit, but a side longer than any that is shown:
    // refused from the header, before a row is read.
    const TBytes jpeg = EncodeJpeg(Quadrants(16, 8), TJpegKind::Baseline420);
    const auto side = std::to_string(kMaxPictureSide);
    // 50,000,000 x 1 is exactly the pixel limit, so only the length of the side can refuse it. The
    // upright one would need 4 bytes a row, a file of 200 MB, so it comes without pixels;
    // expecting the side as the reason, not missing data, shows that the sides are checked first.
    struct Case { const char* name; std::string file; TBytes bytes; std::string reason; } cases[] = {
        {"BMP 50,000,000 x 1", "wide.bmp", OneBitBmp(50'000'000, 1), side + " pixels a side"},
        {"BMP one pixel over", "over.bmp", OneBitBmp(kMaxPictureSide + 1, 1), side + " pixels a side"},
        {"BMP 1 x 50,000,000, header only", "tall.bmp",
         OneBitBmp(1, 50'000'000, false), side + " pixels a side"},
        {"JPEG one pixel beyond its format", "wide.jpg", WithFrameSize(jpeg, 65501, 1), "65500"},
    };
    TScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Write(c.file, c.bytes);
        const std::size_t largest = LargestAllocationDuring([&] { ExpectRefused(path, c.reason); });
        EXPECT_LT(largest, kSmallAllocation);
    }
    // The longest side itself is shown.
    const TBitmap longest = LoadPictureFile(folder.Write("longest.bmp", OneBitBmp(kMaxPictureSide, 1)));
    EXPECT_EQ(longest.Width(), kMaxPictureSide);
    EXPECT_EQ(longest.Height(), 1);
}

// ---- ICO ----

TEST(IcoLoader, ReadsAnIconWrittenByQt)
{
    TScratchFolder folder;
    // The second size is not square, so exchanged width and height would show.
    for (auto [w, h] : {std::pair{16, 16}, {48, 32}}) {
        const TBitmap picture = Quadrants(w, h);
        const TBitmap loaded = LoadPictureFile(folder.Write("icon.ico", EncodeWithQt(picture, "ICO")));
        EXPECT_EQ(loaded, picture) << w << " x " << h;
    }
}

TEST(IcoLoader, RefusesDamagedAndHostileIcons)
{
    // One directory entry (0 = 256 x 256) pointing at a 32-bit info header
    // that claims 65535 x 65535 (the height counts the mask too).
    TBytes huge(22 + 40 + 64, 0);
    // The directory header: type 1 (icon) at 2 and one entry at 4. The entry starts at 6, with its
    // width and height bytes left 0; planes and bits per pixel follow at 10 and 12, then the
    // length of the image data at 14 and its offset, 22, at 18.
    Put16(huge, 2, 1);
    Put16(huge, 4, 1);
    Put16(huge, 10, 1);
    Put16(huge, 12, 32);
    Put32(huge, 14, 40 + 64);
    Put32(huge, 18, 22);
    // The info header at 22: its size, the width at 26, the height at 30 (131070, picture and mask
    // together), then planes and bits per pixel. Only 64 bytes of data follow, so the claimed size
    // must not be believed.
    Put32(huge, 22, 40);
    Put32(huge, 26, 65535);
    Put32(huge, 30, 2 * 65535);
    Put16(huge, 34, 1);
    Put16(huge, 36, 32);
    const TBytes good = EncodeWithQt(Quadrants(16, 16), "ICO");
    // 22 bytes are the 6-byte directory header and one 16-byte entry, so the second file ends just
    // where its picture should begin.
    struct Case { const char* name; TBytes bytes; } cases[] = {
        {"65535 x 65535 picture", huge},
        {"directory only", Head(good, 22)},
        {"cut in the picture", Head(good, good.size() / 2)},
        {"garbage", TBytes(300, 0xA5)},
    };
    TScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Write("bad.ico", c.bytes);
        testing::internal::CaptureStderr();
        const std::size_t largest = LargestAllocationDuring([&] { ExpectRefused(path, "ICO"); });
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_LT(largest, kSmallAllocation);
    }
}
