#!/usr/bin/env python3
"""Reads a .q7i file with struct alone, independently of the code under test, and prints
"<kind> <bits> <width> <height> <pixel bytes> <first pixel> <last row's first pixel> <mask bytes>",
pixels as r,g,b,a. Rows are stored bottom row first.

    python3 read_q7i.py file.q7i
"""
import struct
import sys

data = open(sys.argv[1], "rb").read()
kind, _, size, _, bits, _, _, width, height = struct.unpack_from("<B3sIii4f", data, 0)
width, height = int(width), int(height)
pixels = data[32:32 + size]
assert len(pixels) == size == width * height * bits // 8, "pixel block"
row = width * bits // 8
first = ",".join(str(b) for b in pixels[0:4])
last_row = ",".join(str(b) for b in pixels[(height - 1) * row:(height - 1) * row + 4])
mask_size, _, _ = struct.unpack_from("<Iii", data, 32 + size)
assert len(data) == 32 + size + 12 + mask_size, "trailer"
print(kind, bits, width, height, size, first, last_row, mask_size)
