#!/usr/bin/env python3
"""Writes the 2x2 picture the billboard frame test draws and prints the colour each texel must
read back as: texel x tint, blended by its alpha over the black frame."""
import struct
import sys

# Rows from the bottom of the picture (v = 0) up; RGBA bytes.
TEXELS = [[(255, 0, 0, 255), (0, 255, 0, 255)],
          [(0, 0, 255, 255), (255, 255, 255, 128)]]
TINT = (1.0, 0.5, 0.75, 1.0)


def q7i_bytes():
    pixels = b"".join(bytes(t) for row in TEXELS for t in row)
    header = struct.pack("<4BIII4f", 2, 0, 0, 0, len(pixels), 0, 32, 0.0, 0.0, 2.0, 2.0)
    return header + pixels + bytes(12)


def expected():
    out = []
    for row, texels in enumerate(TEXELS):
        for column, (r, g, b, a) in enumerate(texels):
            alpha = a / 255 * TINT[3]
            out.append((column, row) + tuple(round(c * t * alpha) for c, t in zip((r, g, b), TINT[:3])))
    return out


if __name__ == "__main__":
    if len(sys.argv) > 1:
        with open(sys.argv[1], "wb") as f:
            f.write(q7i_bytes())
    for column, row, r, g, b in expected():
        print(f"{{{column}, {row}, {{{r}, {g}, {b}}}}},")
