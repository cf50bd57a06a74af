#!/usr/bin/env python3
"""Writes the 2x2 picture the scene frame tests draw and prints the colours they must read
back: for the billboard each texel x tint, blended by its alpha over the black frame; for the
opaque ground tiles of a texture model group, each showing one texel, the texel itself."""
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
    print("billboard:")
    for column, row, r, g, b in expected():
        print(f"{{{column}, {row}, {{{r}, {g}, {b}}}}},")
    print("tiles:")
    for column, row in ((1, 0), (0, 1)):
        print(f"{{{column}, {row}, {{{', '.join(str(c) for c in TEXELS[row][column][:3])}}}}},")
