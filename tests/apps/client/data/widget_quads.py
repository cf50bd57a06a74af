#!/usr/bin/env python3
"""The quads of the widget screen the client test draws over the board, composited as the
UI effect must draw them: texture x tint (alpha from the views above), level below 0
scaling rgb by 1 + level, above 0 mixing toward white, clipped to a clipping parent.

Prints, for each region of one resulting colour, "x0, y0, x1, y1, r, g, b, a" (pixels,
x1 and y1 excluded; a = 0 means the board shows through, 255 an opaque colour, between
the colour laid over the board by that alpha), as the test's table."""

# (name, rect x, y, w, h, picture rgb, alpha, level, clip rect or None), back to front.
PANEL = (40, 40, 200, 100)
QUADS = [
    ("first item", (50, 50, 100, 30), (220, 40, 40), 1.0, 0.0, PANEL),
    ("second item", (190, 100, 100, 60), (230, 200, 30), 1.0, 0.0, PANEL),
    ("pressed button", (300, 40, 120, 60), (40, 80, 200), 1.0, -0.5, None),
    ("button", (300, 120, 120, 40), (40, 80, 200), 1.0, 0.0, None),
    ("faded", (40, 200, 100, 50), (40, 200, 40), 0.5, 0.0, None),
]


def levelled(rgb, level):
    if level < 0:
        return tuple(c * (1 + level) for c in rgb)
    return tuple(c + (255 - c) * level for c in rgb)


def clipped(rect, clip):
    x, y, w, h = rect
    x0, y0, x1, y1 = x, y, x + w, y + h
    if clip:
        cx, cy, cw, ch = clip
        x0, y0, x1, y1 = max(x0, cx), max(y0, cy), min(x1, cx + cw), min(y1, cy + ch)
    return x0, y0, x1, y1


def regions():
    out = []
    for name, rect, rgb, alpha, level, clip in QUADS:
        x0, y0, x1, y1 = clipped(rect, clip)
        r, g, b = (round(c) for c in levelled(rgb, level))
        out.append((name, (x0, y0, x1, y1, r, g, b, round(alpha * 255))))
        if clip:
            # What the clip cut off shows the board.
            x, y, w, h = rect
            if x + w > x1:
                out.append((name + " cut right", (x1, y0, x + w, y1, 0, 0, 0, 0)))
            if y + h > y1:
                out.append((name + " cut below", (x0, y1, x1, y + h, 0, 0, 0, 0)))
    return out


if __name__ == "__main__":
    for name, values in regions():
        print("{" + ", ".join(str(v) for v in values) + "},  // " + name)
