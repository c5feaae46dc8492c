/*
 * Generates each row into one reused buffer and passes it to libjpeg before making the next; rows
 * must run from the top because the noise state carries over.
 */
#pragma once
// A photo-like JPEG file (bench/photo_pair.h), compressed row by row so that
// making a 24-megapixel one needs no picture-sized memory.

#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "bench/photo_pair.h"

inline bool WritePhotoLikeJpeg(const std::string& path, int w, int h, std::uint32_t variant, int quality = 90)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    // The standard handler exits the process on a fatal libjpeg error, so false is returned only
    // when opening or closing fails.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRX;
    // The defaults depend on the input colour space, so it must be set before this call.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<TColorRef> row(static_cast<std::size_t>(w));
    std::uint32_t noise = PhotoNoiseSeed(variant);
    for (int y = 0; y < h; ++y) {
        PhotoLikeRow(row.data(), y, w, h, variant, noise);
        JSAMPROW line = reinterpret_cast<JSAMPROW>(row.data());
        jpeg_write_scanlines(&cinfo, &line, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Closing flushes buffered output, so a late write failure can surface here.
    return std::fclose(file) == 0;
}
