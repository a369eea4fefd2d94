#!/usr/bin/env python3
"""Packs the nine XPM images of the program icon into tarnlight.ico, the icon resource of the
Windows executable: one entry per image, as a Windows bitmap of the image's own depth (16
colours, 256 colours, 24-bit) with its transparency mask. Run it after make_icons.py."""

import re
import struct
from pathlib import Path

HERE = Path(__file__).resolve().parent
IMAGES = [(size, bits) for bits in (4, 8, 24) for size in (48, 32, 16)]


def read_xpm(path):
    lines = re.findall(r'"((?:[^"\\]|\\.)*)"', path.read_text())
    width, height, ncolors, cpp = map(int, lines[0].split())
    colors = {}
    for line in lines[1:1 + ncolors]:
        key, spec = line[:cpp], line[cpp:].split()
        value = spec[spec.index("c") + 1]
        colors[key] = None if value == "None" else tuple(int(value[i:i + 2], 16) for i in (1, 3, 5))
    rows = lines[1 + ncolors:1 + ncolors + height]
    pixels = [[colors[row[x * cpp:(x + 1) * cpp]] for x in range(width)] for row in rows]
    return width, height, pixels


def padded(row):
    return row + b"\0" * (-len(row) % 4)


def mask_rows(pixels):
    out = b""
    for row in reversed(pixels):  # bitmaps run bottom-up
        bits = bytearray((len(row) + 7) // 8)
        for x, colour in enumerate(row):
            if colour is None:
                bits[x // 8] |= 0x80 >> (x % 8)
        out += padded(bytes(bits))
    return out


def bitmap(width, height, bits, pixels):
    palette = []
    if bits <= 8:
        palette = sorted({c for row in pixels for c in row if c is not None})
        palette += [(0, 0, 0)] * ((1 << bits) - len(palette))
    index = {c: i for i, c in enumerate(palette)}
    colour_rows = b""
    for row in reversed(pixels):
        if bits == 24:
            data = b"".join(bytes((c or (0, 0, 0))[::-1]) for c in row)
        else:
            values = [index.get(c, 0) if c is not None else 0 for c in row]
            if bits == 8:
                data = bytes(values)
            else:
                data = bytes((values[x] << 4) | (values[x + 1] if x + 1 < len(values) else 0)
                             for x in range(0, len(values), 2))
        colour_rows += padded(data)
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, bits, 0,
                         len(colour_rows) + len(mask_rows(pixels)), 0, 0, len(palette), 0)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    return header + table + colour_rows + mask_rows(pixels)


def main():
    images = []
    for size, bits in IMAGES:
        width, height, pixels = read_xpm(HERE / f"tarnlight_{size}_{bits}.xpm")
        images.append((width, height, bits, bitmap(width, height, bits, pixels)))
    offset = 6 + 16 * len(images)
    out = struct.pack("<HHH", 0, 1, len(images))
    for width, height, bits, data in images:
        colours = 1 << bits if bits < 8 else 0
        out += struct.pack("<BBBBHHII", width % 256, height % 256, colours, 0, 1, bits, len(data), offset)
        offset += len(data)
    out += b"".join(data for *_, data in images)
    (HERE / "tarnlight.ico").write_bytes(out)


if __name__ == "__main__":
    main()
