#!/usr/bin/env python3
"""Writes offers_golden.txt: which premium-currency products a shortage dialog offers.

Each line: amounts (cheapest first, comma-separated) | wanted count | skip count | needed |
offered amounts. The rule, written from its description and independent of the client:
walk the products cheapest first while more are wanted; a product that gives at least the
amount needed is passed over while more products remain (it included) than are still wanted
and skips are left, otherwise taken; with nothing taken, the dearest is offered.
Run: python3 offer_oracle.py > offers_golden.txt
"""


def offer(amounts, count, skip, needed):
    taken = []
    n = len(amounts)
    if n == 0:
        return taken
    i = 0
    while i < n and count > 0:
        if amounts[i] >= needed:
            if n - i > count and skip > 0:
                skip -= 1
            else:
                taken.append(amounts[i])
                count -= 1
        i += 1
    if not taken:
        taken.append(amounts[-1])
    return taken


CASES = [
    ([50, 100, 250, 500], 1, 1, 80),
    ([50, 100, 250, 500], 1, 0, 80),
    ([50, 100, 250, 500], 1, 1, 600),
    ([50, 100, 250, 500], 3, 1, 80),
    ([50, 100, 250, 500], 2, 2, 80),
    ([50, 100, 250, 500], 0, 1, 80),
    ([50, 100, 250, 500], -4, 0, 10),
    ([50, 100, 250, 500], 3, 0, 80),
    ([50, 100, 250, 500], 5, 3, 0),
    ([50, 100, 250, 500], 2, 9, 100),
    ([50, 100, 250, 500], 3, 1, 500),
    ([50, 100, 250, 500], 1, 1, 500),
    ([500], 3, 2, 80),
    ([100, 100, 100], 2, 1, 100),
    ([10, 20], 1, 0, -5),
]

if __name__ == "__main__":
    for amounts, count, skip, needed in CASES:
        offered = offer(amounts, count, skip, needed)
        print("%s|%d|%d|%d|%s" % (",".join(map(str, amounts)), count, skip, needed, ",".join(map(str, offered))))
