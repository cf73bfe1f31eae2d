#!/usr/bin/env python3
"""Draws the program's icon from its picture description and writes every icon file the two
front ends and the Linux desktop need.

Usage: MakeIcons.py PICTURE OUTPUT-DIR NAME

  MakeIcons.py ui/MainIcon.picture build/ui/icons kestrova
  # build/ui/icons/MAINICON.png                      32 x 32, 256 colours: Qt's MAINICON
  # build/ui/icons/MainIcon.ico                      32 x 32, 256 colours: Windows' MAINICON
  # build/ui/icons/hicolor/NxN/apps/kestrova.png     N = 16, 24, 32, 48, 64, 128, 256
  # build/ui/icons/hicolor/scalable/apps/kestrova.svg

The picture is a palette and a list of boxes on a square grid (see MainIcon.picture). At the
grid's own size every pixel is one palette entry; the other sizes give each pixel the average of
the grid cells it covers, weighted by the area covered. Every file depends only on the picture,
so two runs write the same bytes.
"""
import os
import struct
import sys
import zlib

HICOLOR_SIZES = (16, 24, 32, 48, 64, 128, 256)


class Picture:
    def __init__(self, size, palette, names, boxes):
        self.size = size  # the grid is size x size
        self.palette = palette  # [(red, green, blue, alpha)]
        self.names = names  # colour name -> palette index
        self.boxes = boxes  # [(index, left, top, right, bottom)], bounds inclusive, in paint order


def fail(message):
    sys.exit(f"MakeIcons.py: {message}")


def read_picture(path):
    size, palette, names, boxes = None, [], {}, []
    with open(path, encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            where = f"{path}:{number}"
            try:
                kind, fields = words[0], words[1:]
                if kind == "Size" and len(fields) == 1:
                    size = int(fields[0])
                elif kind == "Colour" and len(fields) in (4, 5):
                    channels = [int(value) for value in fields[1:]] + [255] * (5 - len(fields))
                    if fields[0] in names or not all(0 <= c <= 255 for c in channels):
                        fail(f"{where}: repeated colour or channel outside [0, 255]")
                    names[fields[0]] = len(palette)
                    palette.append(tuple(channels))
                elif kind == "Box" and len(fields) == 5:
                    left, top, right, bottom = map(int, fields[1:])
                    boxes.append((names[fields[0]], left, top, right, bottom))
                elif kind == "Cells" and len(fields) == 8:
                    left, top, width, height, columns, rows, pitch = map(int, fields[1:])
                    for row in range(rows):
                        for column in range(columns):
                            x, y = left + column * pitch, top + row * pitch
                            boxes.append((names[fields[0]], x, y, x + width - 1, y + height - 1))
                else:
                    fail(f"{where}: cannot read '{line.strip()}'")
            except (KeyError, ValueError) as error:
                fail(f"{where}: {error}")
    if size is None or not palette or len(palette) > 256:
        fail(f"{path}: needs a Size and between 1 and 256 colours")
    for index, left, top, right, bottom in boxes:
        if not (0 <= left <= right < size and 0 <= top <= bottom < size):
            fail(f"{path}: a box leaves the {size} x {size} grid")
        if palette[index][3] != 255:
            fail(f"{path}: boxes are painted in opaque colours only")
    return Picture(size, palette, names, boxes)


def paint(picture):
    """Returns the grid as rows of palette indices, top row first."""
    grid = [[0] * picture.size for _ in range(picture.size)]
    for index, left, top, right, bottom in picture.boxes:
        for y in range(top, bottom + 1):
            grid[y][left:right + 1] = [index] * (right - left + 1)
    return grid


def scale(picture, grid, size):
    """Returns the picture at size x size as rows of (red, green, blue, alpha), each pixel the
    area-weighted average of the grid cells under it, in premultiplied alpha."""
    n = picture.size

    def spans(pixel):  # [(grid cell, overlap)], in units of 1 / (n * size) of the picture
        start, end = pixel * n, (pixel + 1) * n
        return [(cell, min(end, (cell + 1) * size) - max(start, cell * size))
                for cell in range(start // size, (end - 1) // size + 1)]

    def rounded(numerator, denominator):
        return (2 * numerator + denominator) // (2 * denominator)

    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            red = green = blue = alpha = 0
            for cy, height in spans(y):
                for cx, width in spans(x):
                    r, g, b, a = picture.palette[grid[cy][cx]]
                    weight = width * height * a
                    red, green, blue, alpha = (red + weight * r, green + weight * g,
                                               blue + weight * b, alpha + weight)
            if alpha == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append((rounded(red, alpha), rounded(green, alpha), rounded(blue, alpha),
                            rounded(alpha, n * n)))
        rows.append(row)
    return rows


def png(width, height, colour_type, rows, palette=None):
    """A PNG file of 8-bit samples: colour type 3 (palette indices) or 6 (RGBA)."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    scanlines = b"".join(b"\0" + bytes(row) for row in rows)  # filter type 0: none
    chunks = [chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))]
    if palette is not None:
        chunks.append(chunk(b"PLTE", b"".join(bytes(entry[:3]) for entry in palette)))
        alphas = [entry[3] for entry in palette]
        while alphas and alphas[-1] == 255:
            alphas.pop()
        if alphas:
            chunks.append(chunk(b"tRNS", bytes(alphas)))
    chunks.append(chunk(b"IDAT", zlib.compress(scanlines, 9)))
    chunks.append(chunk(b"IEND", b""))
    return b"\x89PNG\r\n\x1a\n" + b"".join(chunks)


def full_palette(picture):
    """The picture's palette padded to 256 entries with opaque black."""
    return picture.palette + [(0, 0, 0, 255)] * (256 - len(picture.palette))


def main_icon_png(picture, grid):
    return png(picture.size, picture.size, 3, grid, full_palette(picture))


def main_icon_ico(picture, grid):
    """A Windows icon file holding one 256-colour image: a bottom-up 8-bit bitmap, its palette,
    and the 1-bit mask that leaves the clear pixels out."""
    for red, green, blue, alpha in picture.palette:
        if alpha not in (0, 255):
            fail("the Windows icon takes clear or opaque colours only")
    n = picture.size
    row_bytes = (n + 3) // 4 * 4
    mask_row_bytes = (n + 31) // 32 * 4
    pixels = b"".join(bytes(row) + bytes(row_bytes - n) for row in reversed(grid))
    mask = b""
    for row in reversed(grid):
        bits = 0
        for x, index in enumerate(row):
            if picture.palette[index][3] == 0:
                bits |= 1 << (mask_row_bytes * 8 - 1 - x)
        mask += bits.to_bytes(mask_row_bytes, "big")
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b, _ in full_palette(picture))
    header = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 8, 0, len(pixels) + len(mask), 0, 0,
                         256, 0)
    image = header + colours + pixels + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", n % 256, n % 256, 0, 0, 1, 8, len(image), 6 + 16)
    return directory + entry + image


def svg(picture):
    n = picture.size
    lines = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{n}" height="{n}" '
             f'viewBox="0 0 {n} {n}" shape-rendering="crispEdges">']
    for index, left, top, right, bottom in picture.boxes:
        red, green, blue, _ = picture.palette[index]
        lines.append(f'  <rect x="{left}" y="{top}" width="{right - left + 1}" '
                     f'height="{bottom - top + 1}" fill="#{red:02x}{green:02x}{blue:02x}"/>')
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def write(path, data):
    """Writes `data` to `path` unless the file already holds it, so that a build that configures
    again rebuilds nothing for an unchanged picture."""
    data = data if isinstance(data, bytes) else data.encode("utf-8")
    if os.path.exists(path):
        with open(path, "rb") as old:
            if old.read() == data:
                return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.split("\n\n")[1])
    source, output, name = sys.argv[1:]
    picture = read_picture(source)
    grid = paint(picture)
    write(os.path.join(output, "MAINICON.png"), main_icon_png(picture, grid))
    write(os.path.join(output, "MainIcon.ico"), main_icon_ico(picture, grid))
    for size in HICOLOR_SIZES:
        if size == picture.size:
            data = main_icon_png(picture, grid)
        else:
            rows = [[sample for pixel in row for sample in pixel]
                    for row in scale(picture, grid, size)]
            data = png(size, size, 6, rows)
        write(os.path.join(output, "hicolor", f"{size}x{size}", "apps", f"{name}.png"), data)
    write(os.path.join(output, "hicolor", "scalable", "apps", f"{name}.svg"), svg(picture))


if __name__ == "__main__":
    main()
