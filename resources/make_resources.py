#!/usr/bin/env python3
"""Writes the button glyphs and the program icon as 16-colour bitmaps, and
the same icon as PNG files in the sizes desktops look for (icons/).

Run from this folder; the files it writes are committed beside it.
"""
import os
import struct
import zlib

# The standard 16-colour palette; index 0 black, 1 dark red, 9 red,
# 15 white, 3 olive-like (replaced by the glyph background below).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (128, 128, 128),
    (192, 192, 192), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, DARK_RED, OLIVE, RED, WHITE = 0, 1, 3, 9, 15


def bmp4(pixels, palette):
    """A 4-bit bottom-up BMP file from rows of palette indexes."""
    height, width = len(pixels), len(pixels[0])
    stride = ((width * 4 + 31) // 32) * 4
    rows = b""
    for row in reversed(pixels):
        packed = bytearray()
        for x in range(0, width, 2):
            hi = row[x]
            lo = row[x + 1] if x + 1 < width else 0
            packed.append((hi << 4) | lo)
        rows += bytes(packed) + b"\0" * (stride - len(packed))
    colour_table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    offset = 14 + 40 + len(colour_table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(rows), 3780, 3780, 16, 0)
    return header + info + colour_table + rows


def outlined(figure, size):
    """White figure pixels, black wherever a figure pixel is a neighbour."""
    grid = [[OLIVE] * size for _ in range(size)]
    for (r, c) in figure:
        for dr in (-1, 0, 1):
            for dc in (-1, 0, 1):
                if (r + dr, c + dc) not in figure:
                    grid[r + dr][c + dc] = BLACK
    for (r, c) in figure:
        grid[r][c] = WHITE
    return grid


def glyph_palette():
    palette = list(PALETTE)
    palette[OLIVE] = (191, 191, 0)
    return palette


PLUS = {(6, c) for c in range(3, 10)} | {(r, 6) for r in range(3, 10)}
MINUS = {(6, c) for c in range(3, 11)}

# The emblem: a thermometer in red and dark red with a black outline, 12
# pixels wide and 16 high; "." is transparent.
EMBLEM = [
    "....kkkk....",
    "...kRRRRk...",
    "...kRrrRk.kk",
    "...kRrrRk...",
    "...kRrrRk.kk",
    "...kRrrRk...",
    "...kRrrRk.kk",
    "...kRrrRk...",
    "...kRrrRk.kk",
    "..kkRrrRkk..",
    ".kRRrrrrRRk.",
    "kRrrrrrrrrRk",
    "kRrrrrrrrrRk",
    "kRRrrrrrrRRk",
    ".kRRRRRRRRk.",
    "..kkkkkkkk..",
]
EMBLEM_COLOURS = {"k": BLACK, "R": DARK_RED, "r": RED}
TRANSPARENT = 8  # silver, never used by the emblem


def icon_pixels(scale):
    rows = []
    for line in EMBLEM:
        row = [TRANSPARENT] * 2 + [EMBLEM_COLOURS.get(ch, TRANSPARENT) for ch in line] + [TRANSPARENT] * 2
        row = [p for p in row for _ in range(scale)]
        rows.extend([row] * scale)
    return rows


def ico(images):
    """An .ico file with one 4-bit entry with its AND mask per picture."""
    entries, blobs = b"", b""
    offset = 6 + 16 * len(images)
    for pixels in images:
        size = len(pixels)
        stride = ((size * 4 + 31) // 32) * 4
        mask_stride = ((size + 31) // 32) * 4
        xor, andmask = b"", b""
        for row in reversed(pixels):
            packed = bytearray()
            for x in range(0, size, 2):
                packed.append((row[x] << 4) | row[x + 1])
            xor += bytes(packed) + b"\0" * (stride - len(packed))
            bits = bytearray(mask_stride)
            for x, p in enumerate(row):
                if p == TRANSPARENT:
                    bits[x // 8] |= 0x80 >> (x % 8)
            andmask += bytes(bits)
        palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
        info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(xor) + len(andmask), 0, 0, 16, 0)
        blob = info + palette + xor + andmask
        entries += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(blob), offset + len(blobs))
        blobs += blob
    return struct.pack("<HHH", 0, 1, len(images)) + entries + blobs


# The icon sizes installed into the hicolor theme: whole multiples of the
# 16-pixel drawing, so every size is the same drawing without blur.
PNG_SIZES = (16, 32, 48, 64, 128, 256)


def png(pixels):
    """An RGBA PNG file from rows of palette indexes; TRANSPARENT is clear."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    height, width = len(pixels), len(pixels[0])
    raw = b""
    for row in pixels:
        raw += b"\0" + b"".join(
            bytes((0, 0, 0, 0)) if p == TRANSPARENT else bytes(PALETTE[p]) + b"\xff" for p in row)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    with open("plus.bmp", "wb") as f:
        f.write(bmp4(outlined(PLUS, 14), glyph_palette()))
    with open("minus.bmp", "wb") as f:
        f.write(bmp4(outlined(MINUS, 14), glyph_palette()))
    with open("quendral.ico", "wb") as f:
        f.write(ico([icon_pixels(1), icon_pixels(2)]))
    os.makedirs("icons", exist_ok=True)
    for size in PNG_SIZES:
        with open(f"icons/quendral-{size}.png", "wb") as f:
            f.write(png(icon_pixels(size // 16)))
