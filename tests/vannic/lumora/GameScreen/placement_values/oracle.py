#!/usr/bin/env python3
"""Writes golden.json: for each search of fixtures.json the position the ring search answers,
and for each neighbour case the four neighbours and the one chosen, computed here from the
rules of the search independently of the client. Run it again after changing the fixtures."""
import json
import os

UNIT = 120


def valid_fn(case):
    min_x, max_x, min_z, max_z = case["box"]
    occupied = {tuple(cell) for cell in case.get("occupied", [])}
    outside = case.get("validOutside", False)

    def valid(x, z):
        # a fixture may call positions beyond the box valid: the search must never offer them
        if not (min_x <= x <= max_x and min_z <= z <= max_z):
            return outside
        if x + UNIT > max_x or z + UNIT > max_z:
            return False
        return (x // UNIT, z // UNIT) not in occupied
    return valid


def trunc_div(a, b):
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b > 0) else -q


def search(case):
    min_x, max_x, min_z, max_z = case["box"]
    px, py, pz = case["start"]
    sx, sy, sz = case.get("source", case["start"])
    if not (max_x > min_x and max_z > min_z):
        return [px, py, pz]
    # the start pulled into the box, edges in whole grid units
    px = min(max(px, trunc_div(min_x, UNIT)), trunc_div(max_x, UNIT))
    pz = min(max(pz, trunc_div(min_z, UNIT)), trunc_div(max_z, UNIT))
    clamped = [px, py, pz]
    cx, cz = int(px * UNIT), int(pz * UNIT)   # whole grid points snap to themselves
    valid = valid_fn(case)
    best = {"point": clamped, "d": -1.0}

    def inside(x, z):
        return min_x <= x <= max_x and min_z <= z <= max_z

    def offer(x, z):
        if not inside(x, z) or not valid(x, z):
            return False
        v = [x / UNIT, 0.0, z / UNIT]
        d = (v[0] - sx) ** 2 + (v[1] - sy) ** 2 + (v[2] - sz) ** 2
        if best["d"] >= 0 and d >= best["d"]:
            return False
        best["d"], best["point"] = d, v
        return True

    r = 0
    while True:
        improved = False
        for k in range(-r, r + 1):
            x = cx + UNIT * k
            if offer(x, cz + UNIT * r):
                improved = True
            if offer(x, cz - UNIT * r):
                improved = True
        if not improved:
            for j in range(-(r - 1), r):
                z = cz + UNIT * j
                right = offer(cx + UNIT * r, z)
                left = offer(cx - UNIT * r, z)
                if right or left:
                    improved = True
                    break
        if improved:
            return best["point"]
        n = UNIT * (r + 1)
        if not (cx - n >= min_x or cx + n <= max_x or cz - n >= min_z or cz + n <= max_z):
            return clamped
        r += 1


def neighbours(case):
    x, y, z = case["point"]
    w, h = case["width"] / UNIT, case["height"] / UNIT
    points = [[x - w, y, z], [x + w, y, z], [x, y, z + h], [x, y, z - h]]
    a, b, c, d = case["scores"]
    e = case.get("stay", -1)
    if e >= a and e >= b and e >= c and e >= d:
        chosen = [x, y, z]
    elif a >= b and a >= c and a >= d:
        chosen = points[0]
    elif b >= c and b >= d:
        chosen = points[1]
    elif c >= d:
        chosen = points[2]
    else:
        chosen = points[3]
    return {"candidates": points, "chosen": chosen}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "fixtures.json")) as f:
        fixtures = json.load(f)
    golden = {
        "searches": [{"name": c["name"], "answer": search(c)} for c in fixtures["searches"]],
        "neighbours": [dict(name=c["name"], **neighbours(c)) for c in fixtures["neighbours"]],
    }
    with open(os.path.join(here, "golden.json"), "w") as f:
        json.dump(golden, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
