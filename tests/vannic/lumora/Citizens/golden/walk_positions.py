#!/usr/bin/env python3
"""Where a walking citizen stands frame by frame, worked out apart from the client: told
cycles growing by a thirtieth (single precision) each frame, it covers
d(t) = pace * (t + sin(-2*pi*steps*t) / (2*pi*steps*gait)) of a segment t cycles after
reaching the segment's start, in double precision rounded to single; every other step is in
single precision. Prints "{frame, index, {x, y, z}}" for every seventh frame, every frame
whose index changed, the frame after it and the last one, and then the frame of the stop."""
import math
import struct


def single(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def distance(a, b):
    dx, dy, dz = (single(p - q) for p, q in zip(a, b))
    return single(math.sqrt(single(single(single(dx * dx) + single(dy * dy)) + single(dz * dz))))


def literal(x):
    text = f"{x:.9g}"
    return text + ("" if "." in text or "e" in text else ".0") + "f"


def walk(pace, steps, gait, path):
    pace, gait = single(pace), single(gait)
    path = [tuple(single(c) for c in v) for v in path]
    position = (0.0, 0.0, 0.0)
    start, start_cycle, index = position, 0.0, 0
    length = distance(start, path[0])
    stopped = False

    def reached():
        nonlocal index, start, length, stopped
        while True:
            if index + 1 >= len(path):
                stopped = True
                return
            index += 1
            start, length = position, distance(position, path[index])
            if length > single(0.001):
                return
            length = 0.0

    if length <= single(0.001):
        length = 0.0
        reached()
    cycles, frame, step, changed = 0.0, 0, single(1.0 / 30), False
    while not stopped:
        frame += 1
        cycles = single(cycles + step)
        before, after_change = index, changed
        if length > 0:
            t = single(cycles - start_cycle)
            d = single(pace * (t + math.sin(-2 * math.pi * steps * t) / (2 * math.pi * steps * gait)))
            target = path[index]
            if d >= length:
                position, length, start_cycle = target, 0.0, cycles
                reached()
            else:
                share = single(d * (1.0 / length))
                position = tuple(single(s + single(single(e - s) * share)) for s, e in zip(start, target))
        changed = index != before
        if frame % 7 == 0 or changed or after_change or stopped:
            print(f"{{{frame}, {index}, {{{', '.join(literal(c) for c in position)}}}}},")
    print(f"stop {frame}")


PATH = [(0, 0, 0), (1.5, 0, 0), (1.5, 0, 0), (1.5, 0.25, 2), (-1, 0, 2.5), (-1, 0, 1.7)]
for pace, steps, gait in [(0.5, 2, 1.5), (1.25, 3, 0.5)]:
    print(f"# pace {pace}, steps {steps}, gait {gait}")
    walk(pace, steps, gait, PATH)
