#!/usr/bin/env python3
"""Writes the picture show controls' background: a 54 x 44, 24-bit BMP of a
fine light beige texture around red 232, green 226, blue 219.

The grain is a fixed pseudo-random field softened by a 3 x 3 blur that wraps
at the edges, so the tile repeats without a seam. The output is the same on
every run; the BMP is committed as a resource and this script only remakes it.

    python3 scripts/make_background_texture.py main_window/resources/background.bmp
"""
import struct
import sys

WIDTH, HEIGHT = 54, 44
BASE = (232, 226, 219)  # red, green, blue


def grain():
    seed = 20240611
    field = []
    for _ in range(WIDTH * HEIGHT):
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        field.append((seed >> 16) % 25 - 12)
    return field


def soften(field):
    out = []
    for y in range(HEIGHT):
        for x in range(WIDTH):
            total = 0
            for dy in (-1, 0, 1):
                for dx in (-1, 0, 1):
                    weight = 4 if dx == 0 and dy == 0 else 1
                    total += weight * field[((y + dy) % HEIGHT) * WIDTH + (x + dx) % WIDTH]
            out.append(total / 12.0)
    return out


def clamp(value):
    return max(0, min(255, int(round(value))))


def bmp(pixels):
    row_size = (WIDTH * 3 + 3) & ~3
    image_size = row_size * HEIGHT
    header = struct.pack("<2sIHHI", b"BM", 54 + image_size, 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, image_size, 2835, 2835, 0, 0)
    rows = []
    for y in range(HEIGHT - 1, -1, -1):  # BMP rows run bottom-up
        row = bytearray()
        for x in range(WIDTH):
            r, g, b = pixels[y * WIDTH + x]
            row += bytes((b, g, r))
        row += b"\0" * (row_size - len(row))
        rows.append(bytes(row))
    return header + info + b"".join(rows)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    soft = soften(grain())
    # A faint second grain keeps single pixels visible under the blur.
    fine = grain()[::-1]
    pixels = []
    for i in range(WIDTH * HEIGHT):
        shade = soft[i] + fine[i] * 0.25
        pixels.append(tuple(clamp(c + shade) for c in BASE))
    with open(sys.argv[1], "wb") as f:
        f.write(bmp(pixels))


if __name__ == "__main__":
    main()
