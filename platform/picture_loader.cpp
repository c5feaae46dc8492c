#include "platform/picture_loader.h"

#include <filesystem>
#include <new>
#include <system_error>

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
// picture, or an empty (failed) download.
void CheckIsNonEmptyFile(const std::string& path)
{
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec)
        ThrowPictureError(path, ec.message());
    if (!std::filesystem::is_regular_file(status))
        ThrowPictureError(path, "not a regular file");
    const auto size = std::filesystem::file_size(path, ec);
    if (ec)
        ThrowPictureError(path, ec.message());
    if (size == 0)
        ThrowPictureError(path, "the file is empty");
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
    // The first two tests keep the product from overflowing.
    if (width > kMaxPicturePixels || height > kMaxPicturePixels || width * height > kMaxPicturePixels)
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
    CheckIsNonEmptyFile(path);
    // A picture within the size limit can still need more memory than is
    // free; that too is a picture that cannot be shown, not a program fault.
    try {
        switch (format) {
        case TPictureFormat::Jpeg:
            return LoadJpegFile(path);
        case TPictureFormat::Bmp:
            return LoadBmpFile(path);
        case TPictureFormat::Ico:
            return LoadIcoFile(path);
        case TPictureFormat::None:
            break;
        }
    } catch (const std::bad_alloc&) {
        ThrowPictureError(path, "not enough memory for the picture");
    }
    ThrowPictureError(path, "unknown picture type");
}
