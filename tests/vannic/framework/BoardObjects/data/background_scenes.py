#!/usr/bin/env python3
"""Writes the background scene files (.q7s) of the background scene tests, field by field
with struct (big-endian 32-bit ints and floats, text lines ended by a line feed)."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def i(*values):
    return b"".join(struct.pack(">i", v) for v in values)


def f(*values):
    return b"".join(struct.pack(">f", v) for v in values)


def line(text):
    return text.encode() + b"\n"


def header(name="obj", repeats=0, clip_w=0, clip_h=0, count=0, step=(0.0, 0.0), far=(0, 0), upper=0,
           at=(0.0, 0.0, 0.0), far_offset=(0.0, 0.0)):
    return (line(name) + i(7, 8, repeats, clip_w, clip_h, count) + f(*step) + i(far[0], far[1], upper)
            + f(at[0], at[1], at[2], far_offset[0], 99.0, far_offset[1]))


def plain(**h):
    return i(0) + header(**h) + i(5, 6)


def custom(texture, offset, size, rgba, **h):
    return i(1) + header(**h) + line(texture) + f(*offset, *size) + i(*rgba)


def model(texture, path, offset, scale, kind, **h):
    return i(2) + header(**h) + line(texture) + line(path) + f(*offset, scale) + i(kind)


def scene(objects, ground, repeat=(1.0, 1.0), skipped=(), count=None):
    body = line("scene title") + i(1, 2, 3) + i(len(skipped)) + b"".join(skipped)
    body += i(len(objects) if count is None else count) + b"".join(objects)
    return body + line(ground) + f(*repeat)


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(data)


# One object of each kind; a skipped custom billboard; an unknown kind word (99) between them.
write("scene_kinds.q7s", scene(
    [plain(at=(9.0, 9.0, 9.0)),
     custom("art/far/trees.q7i", (1.0, 2.0, 3.0), (4.0, 5.0), (255, 51, 0, 102), upper=1, at=(2.0, 0.5, 3.0)),
     i(99),
     model("props/rock.q7i", "models/rock.obj", (0.25, 0.0, 0.25), 2.0, 1, at=(-3.0, 0.0, -4.0)),
     model("hut.q7i", "deep/dir/hut.obj", (1.0, 0.0, 1.0), 3.0, 0, at=(5.0, 0.0, 6.0))],
    "grounds/meadow.q7i", (0.5, 0.25),
    skipped=[custom("skipped.q7i", (0.0, 0.0, 0.0), (1.0, 1.0), (255, 255, 255, 255))]))

# Rows on a 10 x 10 board: three copies; none; cut at the width; aligned to the far edges.
write("scene_rows.q7s", scene(
    [custom("row.q7i", (0.0, 0.0, 0.0), (1.0, 1.0), (255, 255, 255, 255), repeats=1, count=3, step=(2.0, 0.5),
            at=(1.0, 0.75, 2.0)),
     custom("none.q7i", (0.0, 0.0, 0.0), (1.0, 1.0), (255, 255, 255, 255), repeats=1, count=0),
     custom("cut.q7i", (0.0, 0.0, 0.0), (1.0, 1.0), (255, 255, 255, 255), repeats=1, clip_w=1, count=6,
            step=(2.0, 0.0), at=(6.0, 0.0, 0.0)),
     custom("far.q7i", (0.0, 0.0, 0.0), (1.0, 1.0), (255, 255, 255, 255), far=(1, 1), at=(3.0, 0.0, 3.0),
            far_offset=(2.5, -1.5))],
    "empty"))

# No objects and a ground line "Empty": a texture name, not the word that leaves the ground out.
write("scene_empty_case.q7s", scene([], "Empty", (2.0, 3.0)))

# Ends inside the second object: the first is kept.
whole = scene([custom("first.q7i", (0.0, 0.0, 0.0), (1.0, 1.0), (255, 255, 255, 255)),
               custom("second.q7i", (0.0, 0.0, 0.0), (1.0, 1.0), (255, 255, 255, 255))], "g.q7i")
first_end = len(line("scene title") + i(1, 2, 3) + i(0) + i(2)
                + custom("first.q7i", (0.0, 0.0, 0.0), (1.0, 1.0), (255, 255, 255, 255)))
write("scene_short.q7s", whole[:first_end + 30])

# Counts far beyond the data: one object announced as 2^31 - 1, in a row of 2^31 - 1 copies.
write("scene_huge_counts.q7s", scene(
    [custom("many.q7i", (0.0, 0.0, 0.0), (1.0, 1.0), (255, 255, 255, 255), repeats=1, count=2**31 - 1,
            step=(0.0, 0.0))], "g.q7i", count=2**31 - 1))
