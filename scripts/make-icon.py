#!/usr/bin/env python3
"""Draws the program's icon, a calendar sheet, as a 32 x 32, 256-colour Windows icon file.

Usage: scripts/make-icon.py ui/win32/MainIcon.ico
The file is committed; run this again only to change the picture.
"""
import struct
import sys

SIZE = 32
# Palette indices of the colours used; the other entries of the 256 stay black.
CLEAR, OUTLINE, PAGE, HEADER, RING, GRID, MARK, SHADOW = range(8)
COLOURS = {
    OUTLINE: (64, 64, 64),
    PAGE: (255, 255, 255),
    HEADER: (200, 32, 32),
    RING: (96, 96, 112),
    GRID: (176, 176, 192),
    MARK: (32, 80, 200),
    SHADOW: (128, 128, 128),
}


def draw():
    """Returns the picture as rows of palette indices, top row first."""
    pixels = [[CLEAR] * SIZE for _ in range(SIZE)]

    def fill(left, top, right, bottom, colour):  # inclusive bounds
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                pixels[y][x] = colour

    fill(5, 5, 29, 30, SHADOW)
    fill(3, 3, 27, 28, OUTLINE)
    fill(4, 4, 26, 27, PAGE)
    fill(4, 4, 26, 10, HEADER)
    for x in (9, 21):  # the two binding rings
        fill(x, 1, x + 1, 6, RING)
    for y in range(14, 27, 4):  # day grid: five columns, four rows
        fill(5, y, 25, y, GRID)
    for x in range(9, 26, 4):
        fill(x, 12, x, 26, GRID)
    fill(14, 19, 16, 21, MARK)  # today
    return pixels


def icon_file(pixels):
    row_bytes = SIZE  # 8 bits a pixel: 32 bytes, already a multiple of four
    mask_row_bytes = 4  # 1 bit a pixel, padded to four bytes
    colour_bits = b"".join(bytes(row) for row in reversed(pixels))
    mask_bits = b""
    for row in reversed(pixels):
        bits = 0
        for x, index in enumerate(row):
            if index == CLEAR:
                bits |= 1 << (31 - x)
        mask_bits += struct.pack(">I", bits)
    palette = b"".join(
        struct.pack("<BBBB", *reversed(COLOURS.get(i, (0, 0, 0))), 0) for i in range(256)
    )
    header = struct.pack(
        "<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 8, 0,
        SIZE * row_bytes + SIZE * mask_row_bytes, 0, 0, 256, 0,
    )
    image = header + palette + colour_bits + mask_bits
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 8, len(image), 6 + 16)
    return directory + entry + image


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as out:
        out.write(icon_file(draw()))
