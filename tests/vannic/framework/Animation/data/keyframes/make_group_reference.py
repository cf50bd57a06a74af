#!/usr/bin/env python3
"""Writes the two-object key-frame file kf_two.json, its images quad.png and dot.png, and
kf_two_half.png: the picture the group should show 0.5 s in, composed here pixel by pixel
from the same images and matrices (linear key frames, row-vector matrices, each layer's
anchor at the origin of the stage). Standard library only.
Run from this folder: python3 make_group_reference.py"""
import json
import struct
import zlib

W, H = 100, 80


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples, straight alpha."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw)))
        f.write(chunk(b"IEND", b""))


def quad_pixel(x, y):
    # 20x20: red, green / blue, yellow quadrants.
    if y < 10:
        return (255, 0, 0, 255) if x < 10 else (0, 255, 0, 255)
    return (0, 0, 255, 255) if x < 10 else (255, 255, 0, 255)


QUAD = [[quad_pixel(x, y) for x in range(20)] for y in range(20)]
DOT = [[(40, 200, 220, 255)] * 8 for _ in range(8)]


def matrix(s, tx, ty):
    return [s, 0, 0, 0, 0, s, 0, 0, 0, 0, 1, 0, tx, ty, 0, 1]


objects = {
    "quad": {"layer": 1, "frame": [0, 0, W, H], "anchor": [0, 0],
             "animations": [{"duration": 1, "times": [0, 1], "opacity": [1, 0.5],
                             "matrix": [matrix(1, 10, 10), matrix(1, 50, 30)]}]},
    "dot": {"layer": 0, "frame": [0, 0, W, H], "anchor": [0.5, 0.5],
            "animations": [{"duration": 1, "times": [0, 1], "opacity": [1, 1],
                            "matrix": [matrix(2, 40, 40), matrix(2, 60, 40)]}]},
}


def at_half(entry):
    """Linear interpolation of the entry's two key frames at t = 0.5."""
    a, b = entry["matrix"]
    m = [(p + q) / 2 for p, q in zip(a, b)]
    o = sum(entry["opacity"]) / 2
    return m[0], m[12], m[13], o


def draw(canvas, image, anchor, s, tx, ty, opacity):
    h, w = len(image), len(image[0])
    ax, ay = anchor[0] * w, anchor[1] * h
    for y in range(H):
        for x in range(W):
            # Back through the layer's transform about its anchor, at pixel centres.
            u = (x + 0.5 - tx) / s + ax
            v = (y + 0.5 - ty) / s + ay
            if not (0 <= u < w and 0 <= v < h):
                continue
            r, g, b, a = image[int(v)][int(u)]
            a = a / 255 * opacity
            dr, dg, db, da = canvas[y][x]
            da /= 255
            oa = a + da * (1 - a)
            mix = lambda c, d: (c * a + d * da * (1 - a)) / oa if oa else 0
            canvas[y][x] = (mix(r, dr), mix(g, dg), mix(b, db), oa * 255)


write_png("quad.png", 20, 20, QUAD)
write_png("dot.png", 8, 8, DOT)
with open("kf_two.json", "w") as f:
    json.dump(objects, f, indent=1)
    f.write("\n")

canvas = [[(0, 0, 0, 0)] * W for _ in range(H)]
for name, image in sorted([("quad", QUAD), ("dot", DOT)], key=lambda p: -objects[p[0]]["layer"]):
    s, tx, ty, o = at_half(objects[name]["animations"][0])
    draw(canvas, image, objects[name]["anchor"], s, tx, ty, o)
write_png("kf_two_half.png", W, H, [[tuple(int(round(c)) for c in px) for px in row] for row in canvas])
