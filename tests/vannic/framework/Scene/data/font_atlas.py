#!/usr/bin/env python3
"""Writes the 64 x 64 glyph atlas the font tests read (16 x 16 cells of 4 x 4 pixels) and
prints the glyph rectangles the font must measure, computed here by the measuring rule:
in the cell of code n, pixel columns 1 to 1 + n % 3 are opaque (alpha 255) on every row,
the rest clear; cell row 0 is the top of the picture."""
import struct
import sys

W = H = 64
CELL = 4


def pixels():
    # Stored rows run from the bottom of the picture up.
    rows = [[(0, 0, 0, 0)] * W for _ in range(H)]
    for code in range(256):
        r, c = divmod(code, 16)
        for k in range(CELL):
            y = H - (r * CELL + k + 1)
            for col in range(1, 2 + code % 3):
                rows[y][c * CELL + col] = (255, 255, 255, 255)
    return b"".join(bytes(p) for row in rows for p in row)


def margin(code):
    r, c = divmod(code, 16)
    half = W // 32
    left, right = half, half
    opaque = range(1, 2 + code % 3)
    for _ in range(CELL):
        if left > 0:
            left = next((l for l in range(left) if l in opaque), left)
        right = next((l for l in range(CELL - 1, right, -1) if l in opaque), right)
    x0 = c * CELL
    return (r * CELL / H, (x0 + max(left - 1, 0)) / W, (x0 + min(right + 1, CELL)) / W, (r * CELL + CELL) / H)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        data = pixels()
        header = struct.pack("<4BIII4f", 2, 0, 0, 0, len(data), 0, 32, 0.0, 0.0, float(W), float(H))
        with open(sys.argv[1], "wb") as f:
            f.write(header + data + bytes(12))
    for ch in "A", "b", "?", "!":
        t, l, r, b = margin(ord(ch))
        print(f"{{'{ch}', {{{t:g}f, {l:g}f, {r:g}f, {b:g}f}}}},")
