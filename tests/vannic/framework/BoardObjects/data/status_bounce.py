#!/usr/bin/env python3
"""Ticks of one status-sign bounce cycle from phase 0, and the offsets of the first ticks.

The sign's phase p becomes p + (0.15 p + 0.09); above pi it then loses a tenth of itself,
and above 2 pi it starts again at 0. The sign rises by 0.03 cos(p)."""
import math
import struct


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


p, ticks, heights = 0.0, 0, []
while True:
    p = f32(p + f32(f32(0.15 * p) + 0.09))
    if p > f32(math.pi):
        p = f32(p - f32(0.1 * p))
        if p > f32(2 * math.pi):
            p = 0.0
    ticks += 1
    heights.append(0.03 * math.cos(p))
    if p == 0.0:
        break
print("cycle", ticks)
print("first heights", " ".join(f"{h:.6f}" for h in heights[:3]))
