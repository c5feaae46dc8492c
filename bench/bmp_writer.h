/*
 * Serialises a bitmap as a 54-byte header followed by its pixel rows, returning false if the file
 * can't be opened or a stream write has failed.
 */
#pragma once
// Writes a bitmap as a 32-bit bottom-up BMP file.

#include <cstdint>
#include <fstream>
#include <string>

#include "platform/bitmap.h"

inline bool WriteBmp32(const TBitmap& b, const std::string& path)
{
    const std::uint32_t w = static_cast<std::uint32_t>(b.Width()), h = static_cast<std::uint32_t>(b.Height());
    const std::uint32_t dataBytes = w * h * 4, offset = 14 + 40;
    std::ofstream out(path, std::ios::binary);
    if (!out)
        return false;
    // Low byte goes first, giving the little-endian fields BMP requires on any host.
    auto put16 = [&](std::uint16_t v) { out.put(char(v & 255)).put(char(v >> 8)); };
    auto put32 = [&](std::uint32_t v) { put16(std::uint16_t(v & 0xFFFF)); put16(std::uint16_t(v >> 16)); };
    out.write("BM", 2);
    put32(offset + dataBytes);
    put32(0);
    put32(offset);
    put32(40);
    put32(w);
    put32(h);
    put16(1);
    put16(32);
    put32(0);
    put32(dataBytes);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    // A positive height in the header means bottom-up storage, so the last row goes first;
    // four-byte pixels need no row padding.
    for (int y = b.Height() - 1; y >= 0; --y)
        out.write(reinterpret_cast<const char*>(b.ScanLine(y)), static_cast<std::streamsize>(w) * 4);
    return static_cast<bool>(out);
}
