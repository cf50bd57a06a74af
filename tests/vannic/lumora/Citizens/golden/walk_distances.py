#!/usr/bin/env python3
"""Distances a walking creature covers after t animation cycles, worked out apart from the
client: d(t) = pace * (t + sin(-2*pi*steps*t) / (2*pi*steps*gait)) in double precision, then
rounded to single precision. Prints one line per case: pace steps gait t distance."""
import math
import struct

CASES = [
    (1.0, 1, 1.0, 0.125),
    (1.0, 1, 1.0, 1.3),
    (1.2, 2, 1.5, 0.125),
    (0.5, 1, 1.0, 0.25),
    (2.0, 3, 2.0, 0.7),
]


def single(x):
    return struct.unpack("f", struct.pack("f", x))[0]


for pace, steps, gait, t in CASES:
    # Inputs as the client holds them: floats.
    p, g, c = single(pace), single(gait), single(t)
    d = p * (c + math.sin(-2 * math.pi * steps * c) / (2 * math.pi * steps * g))
    print(f"{pace} {steps} {gait} {t} {single(d):.9g}")
