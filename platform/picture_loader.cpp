#include "platform/picture_loader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "platform/picture_loader_formats.h"

namespace {

enum class TPictureFormat { None, Jpeg, Bmp, Ico };

// The extension of the last path component, lower case (ASCII only, as the
// extensions we know are), without the dot; "" when the name has no dot.
std::string LowerExtension(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || dot < nameStart)
        return {};
    std::string ext = path.substr(dot + 1);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return ext;
}

TPictureFormat FormatOf(const std::string& path)
{
    const std::string ext = LowerExtension(path);
    if (ext == "jpg" || ext == "jpeg")
        return TPictureFormat::Jpeg;
    if (ext == "bmp")
        return TPictureFormat::Bmp;
    if (ext == "ico")
        return TPictureFormat::Ico;
    return TPictureFormat::None;
}

// The decoders may assume a readable regular file with content; checking it
// here gives one clear message for a missing file, a folder named like a
// picture, a FIFO, socket or device node, or an empty (failed) download.
void CheckIsRegularWithContent(const std::string& path, const struct stat& info)
{
    if (!S_ISREG(info.st_mode))
        ThrowPictureError(path, "not a regular file");
    if (info.st_size == 0)
        ThrowPictureError(path, "the file is empty");
}

struct TFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using TPictureFile = std::unique_ptr<std::FILE, TFileCloser>;

// Judged before it is opened, so that a FIFO or a device is never opened at
// all; opened without waiting, in case a FIFO has taken the file's place
// since; and judged again on what was opened.
TPictureFile OpenPictureFile(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        ThrowPictureError(path, std::strerror(errno));
    CheckIsRegularWithContent(path, info);
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        ThrowPictureError(path, std::strerror(errno));
    TPictureFile file(fdopen(fd, "rb"));
    if (!file) {
        const int error = errno;
        close(fd);
        ThrowPictureError(path, std::strerror(error));
    }
    if (fstat(fd, &info) != 0)
        ThrowPictureError(path, std::strerror(errno));
    CheckIsRegularWithContent(path, info);
    return file;
}

}  // namespace

void ThrowPictureError(const std::string& path, const std::string& reason)
{
    throw EPictureError("Cannot load picture \"" + path + "\": " + reason);
}

void CheckPictureSize(const std::string& path, std::int64_t width, std::int64_t height)
{
    if (width <= 0 || height <= 0)
        ThrowPictureError(path, "the picture has no pixels (" + std::to_string(width) + " x " +
                                    std::to_string(height) + ")");
    if (width > kMaxPictureSide || height > kMaxPictureSide)
        ThrowPictureError(path, "the picture is too wide or too tall (" + std::to_string(width) + " x " +
                                    std::to_string(height) + " pixels; at most " +
                                    std::to_string(kMaxPictureSide) + " pixels a side are shown)");
    // With both sides checked the product cannot overflow.
    if (width * height > kMaxPicturePixels)
        ThrowPictureError(path, "the picture is too large (" + std::to_string(width) + " x " +
                                    std::to_string(height) + " pixels; at most " +
                                    std::to_string(kMaxPicturePixels) + " pixels are shown)");
}

TBitmap LoadPictureFile(const std::string& path)
{
    const TPictureFormat format = FormatOf(path);
    if (format == TPictureFormat::None) {
        const std::string ext = LowerExtension(path);
        ThrowPictureError(path, ext.empty() ? "the file name has no picture extension"
                                            : "pictures of type \"" + ext + "\" are not shown");
    }
    const TPictureFile file = OpenPictureFile(path);
    // A picture within the size limit can still need more memory than is
    // free; that too is a picture that cannot be shown, not a program fault.
    try {
        switch (format) {
        case TPictureFormat::Jpeg:
            return LoadJpegFile(path, file.get());
        case TPictureFormat::Bmp:
            return LoadBmpFile(path, file.get());
        case TPictureFormat::Ico:
            return LoadIcoFile(path, file.get());
        case TPictureFormat::None:
            break;
        }
    } catch (const std::bad_alloc&) {
        ThrowPictureError(path, "not enough memory for the picture");
    }
    ThrowPictureError(path, "unknown picture type");
}
