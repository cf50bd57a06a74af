#!/usr/bin/env python3
"""Writes screenshot-rate2-orientation3.png, the expected game-world screenshot of the frame
ScreenshotTest draws: a 2048 x 1536 frame buffer (rows bottom-up, as GL reads back) cleared
to BACKGROUND with RECTS filled over it in order, every 2 x 2 block averaged (channel sums
divided by 4, truncated) and turned for orientation 3 (cell (i, j) to row n-1-i, column c-1-j).

    python3 make_screenshot_reference.py     # run in this folder
"""
import struct
import zlib

WIDTH, HEIGHT, RATE = 2048, 1536, 2
BACKGROUND = (10, 20, 30)
# x, y (from the bottom), width, height, colour; kept in step with ScreenshotTest.cpp.
RECTS = [
    (0, 0, 2048, 1, (255, 0, 0)),
    (101, 201, 700, 500, (0, 200, 100)),
    (1001, 51, 301, 1201, (250, 250, 0)),
    (1600, 1000, 448, 536, (0, 0, 255)),
]


def colour_at(x, y):
    found = BACKGROUND
    for rx, ry, rw, rh, colour in RECTS:
        if rx <= x < rx + rw and ry <= y < ry + rh:
            found = colour
    return found


n, c = WIDTH // RATE, HEIGHT // RATE
out_w, out_h = c, n
rows = [bytearray(out_w * 3) for _ in range(out_h)]
for j in range(c):
    for i in range(n):
        sums = [0, 0, 0]
        for y in range(RATE * j, RATE * j + RATE):
            for x in range(RATE * i, RATE * i + RATE):
                for k, v in enumerate(colour_at(x, y)):
                    sums[k] += v
        row, column = n - 1 - i, c - 1 - j
        rows[row][column * 3:column * 3 + 3] = bytes(s // (RATE * RATE) for s in sums)


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


raw = b"".join(b"\0" + bytes(r) for r in rows)
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", out_w, out_h, 8, 2, 0, 0, 0))
       + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
with open("screenshot-rate2-orientation3.png", "wb") as f:
    f.write(png)
