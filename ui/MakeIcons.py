#!/usr/bin/env python3
"""Draws the program's icon from its picture description and writes every icon file the two
front ends and the Linux desktop need.

Usage: MakeIcons.py PICTURE OUTPUT-DIR NAME

  MakeIcons.py ui/MainIcon.picture build/ui/icons kestrova
  # build/ui/icons/MAINICON.png                      32 x 32, 256 colours: Qt's MAINICON
  # build/ui/icons/MainIcon.ico                      Windows' MAINICON, N = 16, 20, 24, 32, 40,
  #                                                  48, 64, 256; its 32 x 32 image the same
  #                                                  256 colours as MAINICON.png
  # build/ui/icons/hicolor/NxN/apps/kestrova.png     N = 16, 24, 32, 48, 64, 128, 256
  # build/ui/icons/hicolor/scalable/apps/kestrova.svg
  # build/ui/icons/sheet.png                         every size side by side, and at 400 percent

The picture is a palette and a list of shapes on a square grid (see MainIcon.picture). At the
grid's own size every pixel is the colour of the last shape over it. Every other size is drawn
anew on its own pixel grid, never resampled: the stretches between the shapes' edges are scaled
to whole pixels, each at least one pixel (so a one-pixel outline stays one pixel wide; see Axis),
and the day cells keep whole pixels for cells and gaps, as many of them as fit. Every pixel is
one palette colour, clear or opaque. Every file depends only on the picture, so two runs write
the same bytes.
"""
import os
import struct
import sys
import zlib
from fractions import Fraction

HICOLOR_SIZES = (16, 24, 32, 48, 64, 128, 256)
WINDOWS_SIZES = (16, 20, 24, 32, 40, 48, 64, 256)
SHEET_ZOOM = 4  # the sheet's second row: the sizes up to 64 at 400 percent
SHEET_ZOOMED = tuple(size for size in WINDOWS_SIZES if size <= 64)
SHEET_BACKGROUND = (224, 224, 224, 255)
SHEET_GAP = 8


class Picture:
    def __init__(self, size, palette, names, shapes):
        self.size = size  # the grid is size x size
        self.palette = palette  # [(red, green, blue, alpha)]
        self.names = names  # colour name -> palette index
        # In paint order: ("Box", index, left, top, right, bottom), bounds inclusive;
        # ("Cells", index, left, top, width, height, columns, rows, pitch);
        # ("Mark", index, column, row), a cell of the Cells before it.
        self.shapes = shapes


def fail(message):
    sys.exit(f"MakeIcons.py: {message}")


def read_picture(path):
    size, palette, names, shapes = None, [], {}, []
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
                elif (kind, len(fields)) in (("Box", 5), ("Cells", 8), ("Mark", 3)):
                    shapes.append((kind, names[fields[0]], *map(int, fields[1:])))
                    if kind == "Cells" and fields[3] != fields[4]:
                        fail(f"{where}: the cells are square")
                else:
                    fail(f"{where}: cannot read '{line.strip()}'")
            except (KeyError, ValueError) as error:
                fail(f"{where}: {error}")
    if size is None or not palette or len(palette) > 256:
        fail(f"{path}: needs a Size and between 1 and 256 colours")
    picture = Picture(size, palette, names, shapes)
    for _, index, left, top, right, bottom in grid_boxes(picture):
        if not (0 <= left <= right < size and 0 <= top <= bottom < size):
            fail(f"{path}: a shape leaves the {size} x {size} grid")
        if palette[index][3] != 255:
            fail(f"{path}: shapes are painted in opaque colours only")
    return picture


def grid_boxes(picture):
    """The picture's shapes as boxes on its own grid: [(kind, index, left, top, right, bottom)],
    bounds inclusive, in paint order."""
    boxes, cells = [], None
    for kind, index, *fields in picture.shapes:
        if kind == "Box":
            boxes.append((kind, index, *fields))
        elif kind == "Cells":
            cells = fields
            left, top, width, height, columns, rows, pitch = fields
            for row in range(rows):
                for column in range(columns):
                    x, y = left + column * pitch, top + row * pitch
                    boxes.append((kind, index, x, y, x + width - 1, y + height - 1))
        else:
            if cells is None or not (0 <= fields[0] < cells[4] and 0 <= fields[1] < cells[5]):
                fail("a Mark names no cell of the Cells before it")
            left, top, width, height, _, _, pitch = cells
            x, y = left + fields[0] * pitch, top + fields[1] * pitch
            boxes.append((kind, index, x, y, x + width - 1, y + height - 1))
    return boxes


def half_down(value):
    """A Fraction rounded to the nearest whole number, halves down."""
    return (2 * value.numerator + value.denominator - 1) // (2 * value.denominator)


def half_up(value):
    """A Fraction rounded to the nearest whole number, halves up."""
    return (2 * value.numerator + value.denominator) // (2 * value.denominator)


class Axis:
    """Where the grid's box edges along one axis fall at `size` pixels. The stretches between
    two edges next to each other (and the canvas's ends) are each made a whole number of pixels,
    their length scaled and rounded to the nearest, halves down, at least one pixel between two
    edges: stretches of one length on the grid come out of one length, and a one-pixel outline
    stays one pixel up to 1.5 times the grid. What the rounding added or lost is then made good:
    pixels over go first from the canvas's margins, then from the longest stretch; pixels short
    go to the longest stretch. Any other place on the grid lies between two edges and keeps its
    share of the way between them."""

    def __init__(self, edges, grid, size):
        self.edges = sorted(set(edges) | {0, grid})
        self.grid, self.size = grid, size
        exact = [Fraction((end - start) * size, grid)
                 for start, end in zip(self.edges, self.edges[1:])]
        least = [0] + [1] * (len(exact) - 2) + [0]  # the canvas's margins may vanish
        lengths = [max(low, half_down(length)) for low, length in zip(least, exact)]
        if sum(least) > size:
            fail(f"{len(exact)} stretches cannot stay apart in {size} pixels")
        margins = (0, len(lengths) - 1)
        while sum(lengths) > size:
            if lengths[margins[0]] or lengths[margins[1]]:  # the one rounded up the most
                margin = max(margins, key=lambda i: (lengths[i] - exact[i], lengths[i], i))
                lengths[margin] -= 1
            else:
                fitting = [i for i, length in enumerate(lengths) if length > least[i]]
                lengths[max(fitting, key=lambda i: (lengths[i], -i))] -= 1
        while sum(lengths) < size:
            lengths[max(range(1, len(lengths) - 1), key=lambda i: (lengths[i], -i))] += 1
        self.pixels = [sum(lengths[:i]) for i in range(len(self.edges))]

    def __call__(self, place):
        edges, pixels = self.edges, self.pixels
        after = next(i for i, edge in enumerate(edges) if edge >= place)
        if edges[after] == place:
            return pixels[after]
        share = Fraction(place - edges[after - 1], edges[after] - edges[after - 1])
        return half_up(pixels[after - 1] + share * (pixels[after] - pixels[after - 1]))


def laid_out(picture, size):
    """The picture at size x size as boxes [(index, left, top, right, bottom)] of whole pixels,
    right and bottom exclusive, in paint order."""
    boxes = [box[2:] for box in grid_boxes(picture) if box[0] == "Box"]
    for kind, _, *fields in picture.shapes:
        if kind == "Cells":  # the place of all the cells together
            left, top, width, height, columns, rows, pitch = fields
            boxes.append((left, top, left + (columns - 1) * pitch + width - 1,
                          top + (rows - 1) * pitch + height - 1))
    across = Axis([edge for left, _, right, _ in boxes for edge in (left, right + 1)],
                  picture.size, size)
    down = Axis([edge for _, top, _, bottom in boxes for edge in (top, bottom + 1)],
                picture.size, size)

    result, cells = [], None
    for kind, index, *fields in picture.shapes:
        if kind == "Box":
            left, top, right, bottom = fields
            result.append((index, across(left), down(top), across(right + 1), down(bottom + 1)))
        elif kind == "Cells":
            cells = fitted_cells(picture, size, across, down, fields)
            for row in range(cells[3]):
                for column in range(cells[2]):
                    result.append(cell_box(index, cells, column, row))
        else:
            columns, rows, fitted_columns, fitted_rows = cells[:4]
            column = fitted_place(fields[0], columns, fitted_columns)
            row = fitted_place(fields[1], rows, fitted_rows)
            result.append(cell_box(index, cells, column, row))
    return result


def fitted_cells(picture, size, across, down, fields):
    """The day cells at `size`: square cells and gaps of whole pixels on one pitch, as large as
    the cells' place lets all of them be; where not even cells of one pixel with gaps of one fit,
    as many of those as fit, their count in each direction odd or even as the picture's, so that
    the middle cell stays in the middle. Centred in their place."""
    left, top, width, height, columns, rows, pitch = fields
    x0, x1 = across(left), across(left + (columns - 1) * pitch + width)
    y0, y1 = down(top), down(top + (rows - 1) * pitch + height)
    gap = max(1, half_up(Fraction((pitch - width) * size, picture.size)))
    fitted_pitch = min((x1 - x0 + gap) // columns, (y1 - y0 + gap) // rows)
    gap = max(1, half_up(Fraction(fitted_pitch * (pitch - width), pitch)))
    fitted_columns, fitted_rows = columns, rows
    if fitted_pitch - gap < 1:
        fitted_pitch, gap = 2, 1

        def fitting(count, room):
            fit = min(count, (room + gap) // fitted_pitch)
            return fit - (fit - count) % 2

        fitted_columns, fitted_rows = fitting(columns, x1 - x0), fitting(rows, y1 - y0)
    cell = fitted_pitch - gap
    x0 += (x1 - x0 - fitted_columns * fitted_pitch + gap) // 2
    y0 += (y1 - y0 - fitted_rows * fitted_pitch + gap) // 2
    return (columns, rows, fitted_columns, fitted_rows, x0, y0, cell, cell, gap, gap)


def fitted_place(place, count, fitted):
    """The cell among `fitted` that stands where cell `place` of `count` stands."""
    return half_up(Fraction(place * (fitted - 1), count - 1)) if count > 1 else 0


def cell_box(index, cells, column, row):
    x0, y0, width, height, gap_x, gap_y = cells[4:]
    left, top = x0 + column * (width + gap_x), y0 + row * (height + gap_y)
    return (index, left, top, left + width, top + height)


def paint(picture, size):
    """Returns the picture at size x size as rows of palette indices, top row first."""
    grid = [[0] * size for _ in range(size)]
    for index, left, top, right, bottom in laid_out(picture, size):
        for y in range(top, bottom):
            grid[y][left:right] = [index] * (right - left)
    return grid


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


def indexed_png(picture, grid):
    return png(len(grid), len(grid), 3, grid, full_palette(picture))


def rgba_png(picture, grid):
    rows = [[sample for index in row for sample in picture.palette[index]] for row in grid]
    return png(len(grid), len(grid), 6, rows)


def bitmap_image(picture, grid):
    """An icon image of 256 colours: a bottom-up 8-bit bitmap, its palette, and the 1-bit mask
    that leaves the clear pixels out."""
    n = len(grid)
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
    return header + colours + pixels + mask


def main_icon_ico(picture, grids):
    """A Windows icon file with an image of each size: 256 colours in a bitmap up to 64 pixels,
    the 256-pixel one a PNG of 32-bit colour (as Windows keeps its large icons), smallest first."""
    for red, green, blue, alpha in picture.palette:
        if alpha not in (0, 255):
            fail("the Windows icon takes clear or opaque colours only")
    images = [(8, bitmap_image(picture, grids[size])) if size < 256
              else (32, rgba_png(picture, grids[size])) for size in WINDOWS_SIZES]
    offset = 6 + 16 * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    for size, (bits, image) in zip(WINDOWS_SIZES, images):
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, bits, len(image),
                                 offset)
        offset += len(image)
    return directory + b"".join(image for _, image in images)


def svg(picture):
    n = picture.size
    lines = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{n}" height="{n}" '
             f'viewBox="0 0 {n} {n}" shape-rendering="crispEdges">']
    for index, left, top, right, bottom in laid_out(picture, n):
        red, green, blue, _ = picture.palette[index]
        lines.append(f'  <rect x="{left}" y="{top}" width="{right - left}" '
                     f'height="{bottom - top}" fill="#{red:02x}{green:02x}{blue:02x}"/>')
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def sheet(picture, grids):
    """The contact sheet: every Windows size side by side at its own size, and below them the
    sizes up to 64 pixels at 400 percent, each pixel a block, on a grey ground."""
    rows = [(1, WINDOWS_SIZES), (SHEET_ZOOM, SHEET_ZOOMED)]
    width = max(sum(zoom * size + SHEET_GAP for size in sizes) for zoom, sizes in rows) + SHEET_GAP
    height = sum(zoom * max(sizes) + SHEET_GAP for zoom, sizes in rows) + SHEET_GAP
    canvas = [[SHEET_BACKGROUND] * width for _ in range(height)]
    top = SHEET_GAP
    for zoom, sizes in rows:
        left = SHEET_GAP
        for size in sizes:
            for y in range(zoom * size):
                for x in range(zoom * size):
                    colour = picture.palette[grids[size][y // zoom][x // zoom]]
                    if colour[3]:
                        canvas[top + y][left + x] = colour
            left += zoom * size + SHEET_GAP
        top += zoom * max(sizes) + SHEET_GAP
    return png(width, height, 6, [[sample for pixel in row for sample in pixel] for row in canvas])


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
    grids = {size: paint(picture, size) for size in set(HICOLOR_SIZES + WINDOWS_SIZES)}
    write(os.path.join(output, "MAINICON.png"), indexed_png(picture, grids[picture.size]))
    write(os.path.join(output, "MainIcon.ico"), main_icon_ico(picture, grids))
    for size in HICOLOR_SIZES:
        write(os.path.join(output, "hicolor", f"{size}x{size}", "apps", f"{name}.png"),
              indexed_png(picture, grids[size]))
    write(os.path.join(output, "hicolor", "scalable", "apps", f"{name}.svg"), svg(picture))
    write(os.path.join(output, "sheet.png"), sheet(picture, grids))


if __name__ == "__main__":
    main()
