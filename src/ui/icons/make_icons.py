#!/usr/bin/env python3
"""Draws the Tarnlight program icon (a circuit board with a radio antenna) and writes it as
nine XPM images (48, 32 and 16 pixels, each with 16 colours, at most 256 colours and 24-bit
colour) that the program compiles in, plus 16/32/48 pixel PNG files for the desktop's icon
theme. Standard library only; the output is the same on every run.

    python3 src/ui/icons/make_icons.py      (writes beside this script)
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SIZES = (48, 32, 16)
SUBSAMPLES = 4

# Classic 16-colour palette of 4-bit icons.
PALETTE_16 = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]


def in_round_rect(x, y, x0, y0, x1, y1, r):
    if x < x0 or x > x1 or y < y0 or y > y1:
        return False
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def on_arc(x, y, cx, cy, radius, width, start_deg, end_deg):
    d = math.hypot(x - cx, y - cy)
    if abs(d - radius) > width / 2:
        return False
    angle = math.degrees(math.atan2(cy - y, x - cx)) % 360
    return start_deg <= angle <= end_deg


def shade(colour, factor):
    return tuple(max(0, min(255, round(c * factor))) for c in colour)


def sample(x, y):
    """The colour at (x, y) in the unit square, or None where the icon is transparent."""
    ant_x, ant_top = 0.64, 0.17
    # Radio waves around the antenna's tip, to the right and to the left.
    for radius in (0.13, 0.24):
        for start, end in ((-55 % 360, 360), (0, 55), (125, 235)):
            if on_arc(x, y, ant_x, ant_top, radius, 0.055, start, end):
                return shade((0x2E, 0x9C, 0xE6), 1.15 - 0.6 * radius)
    # Antenna: a ball on a rod standing on the board.
    if math.hypot(x - ant_x, y - ant_top) <= 0.055:
        return shade((0xF2, 0x8C, 0x1C), 1.2 - 2.5 * math.hypot(x - ant_x + 0.02, y - ant_top + 0.02))
    if abs(x - ant_x) <= 0.022 and ant_top <= y <= 0.42:
        return shade((0xB8, 0xBE, 0xC4), 1.1 - 0.5 * (x - ant_x + 0.022) / 0.044)
    # The board.
    x0, y0, x1, y1 = 0.06, 0.40, 0.94, 0.94
    if in_round_rect(x, y, x0, y0, x1, y1, 0.07):
        # Mounting holes.
        for hx, hy in ((0.13, 0.47), (0.87, 0.47), (0.13, 0.87), (0.87, 0.87)):
            d = math.hypot(x - hx, y - hy)
            if d <= 0.022:
                return (0x10, 0x30, 0x18)
            if d <= 0.045:
                return shade((0xE0, 0xB8, 0x40), 1.1 - 3 * d)
        # The chip with its pins.
        cx0, cy0, cx1, cy1 = 0.30, 0.52, 0.62, 0.84
        if cx0 <= x <= cx1 and cy0 <= y <= cy1:
            return shade((0x30, 0x33, 0x38), 1.2 - 0.6 * (y - cy0) / (cy1 - cy0))
        pin_band = 0.035
        if cy0 + 0.03 <= y <= cy1 - 0.03 and (cx0 - pin_band <= x < cx0 or cx1 < x <= cx1 + pin_band):
            if int((y - cy0) / 0.05) % 2 == 0:
                return (0xD8, 0xDC, 0xE0)
        # A trace from the chip to the antenna foot.
        if abs(y - 0.46) <= 0.015 and 0.46 <= x <= ant_x:
            return (0xE0, 0xB8, 0x40)
        if abs(x - 0.46) <= 0.015 and 0.46 <= y <= cy0:
            return (0xE0, 0xB8, 0x40)
        # Solder mask, lit from the top left; a darker rim.
        edge = min(x - x0, x1 - x, y - y0, y1 - y)
        light = 1.15 - 0.35 * ((x - x0) + (y - y0)) / ((x1 - x0) + (y1 - y0))
        if edge < 0.025:
            light *= 0.7
        return shade((0x22, 0x8B, 0x45), light)
    return None


def render(size):
    """Rows of (r, g, b) or None, each pixel the average of its covered subsamples."""
    rows = []
    n = SUBSAMPLES
    for py in range(size):
        row = []
        for px in range(size):
            hits = []
            for sy in range(n):
                for sx in range(n):
                    c = sample((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size)
                    if c is not None:
                        hits.append(c)
            if len(hits) * 2 < n * n:
                row.append(None)
            else:
                row.append(tuple(round(sum(c[i] for c in hits) / len(hits)) for i in range(3)))
        rows.append(row)
    return rows


def nearest(colour, palette):
    return min(palette, key=lambda p: sum((a - b) ** 2 for a, b in zip(colour, p)))


def quantise(rows, bits):
    if bits == 24:
        return rows
    if bits == 4:
        return [[None if c is None else nearest(c, PALETTE_16) for c in row] for row in rows]
    # 8 bits: a 6x6x6 colour cube (216 colours).
    step = lambda v: round(round(v / 51) * 51)
    return [[None if c is None else tuple(step(v) for v in c) for c in row] for row in rows]


# Characters that may stand for a pixel inside a C string: printable, no quote, no backslash.
PIXEL_CHARS = [chr(c) for c in range(33, 127) if chr(c) not in '"\\']


def xpm_source(name, rows):
    colours = sorted({c for row in rows for c in row if c is not None})
    cpp = 1 if len(colours) < len(PIXEL_CHARS) else 2
    def code(i):
        if cpp == 1:
            return PIXEL_CHARS[i]
        return PIXEL_CHARS[i // len(PIXEL_CHARS)] + PIXEL_CHARS[i % len(PIXEL_CHARS)]
    keys = {c: code(i) for i, c in enumerate(colours)}
    blank = " " * cpp
    size = len(rows)
    lines = ['"%d %d %d %d",' % (size, size, len(colours) + 1, cpp), '"%s c None",' % blank]
    lines += ['"%s c #%02X%02X%02X",' % (keys[c], *c) for c in colours]
    lines += ['"%s",' % "".join(blank if c is None else keys[c] for c in row) for row in rows]
    lines[-1] = lines[-1].rstrip(",")
    return ("/* XPM */\n/* Generated by make_icons.py; edit the script, not this file. */\n"
            "static const char* const %s[] = {\n%s\n};\n" % (name, "\n".join(lines)))


def png_bytes(rows):
    size = len(rows)
    raw = b"".join(
        b"\x00" + b"".join(bytes((0, 0, 0, 0)) if c is None else bytes((*c, 255)) for c in row)
        for row in rows)
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    for size in SIZES:
        rows = render(size)
        for bits in (4, 8, 24):
            name = "tarnlight_%d_%d" % (size, bits)
            with open(os.path.join(HERE, name + ".xpm"), "w") as f:
                f.write(xpm_source(name, quantise(rows, bits)))
        with open(os.path.join(HERE, "tarnlight_%d.png" % size), "wb") as f:
            f.write(png_bytes(rows))


if __name__ == "__main__":
    main()
