#!/usr/bin/env python3
"""The lower-casing 64-bit string hash of the render core, written from its description, to
make the expected values of the hash test: prints one line per text given (Python escapes
allowed, e.g. 'A\\x80')."""
import sys

M = (1 << 64) - 1


def signed8(b):
    return b - 256 if b >= 128 else b


def hash_lowercase(data: bytes) -> int:
    data = bytes(b + 32 if 65 <= b <= 90 else b for b in data)
    if not data:
        return 0
    h = len(data)
    full = len(data) // 4 * 4
    for i in range(0, full, 4):
        h = (h + data[i] + 256 * data[i + 1]) & M
        h = (h ^ (h << 16) ^ ((data[i + 2] + 256 * data[i + 3]) << 11)) & M
        h = (h + (h >> 11)) & M
    rest = data[full:]
    if len(rest) == 3:
        h = (h + rest[0] + 256 * rest[1]) & M
        h = (h ^ (h << 16)) & M
        s = signed8(rest[2]) << 18  # fits a signed 32-bit number
        h = (h ^ (s & M)) & M
        h = (h + (h >> 11)) & M
    elif len(rest) == 2:
        h = (h + rest[0] + 256 * rest[1]) & M
        h = (h ^ (h << 11)) & M
        h = (h + (h >> 17)) & M
    elif len(rest) == 1:
        h = (h + (signed8(rest[0]) & M)) & M
        h = (h ^ (h << 10)) & M
        h = (h + (h >> 1)) & M
    h = (h ^ (h << 3)) & M
    h = (h + (h >> 5)) & M
    h = (h ^ (h << 4)) & M
    h = (h + (h >> 17)) & M
    h = (h ^ (h << 25)) & M
    h = (h + (h >> 6)) & M
    return h


if __name__ == "__main__":
    for text in sys.argv[1:]:
        data = text.encode("latin-1").decode("unicode_escape").encode("latin-1")
        print(f'{{"{text}", {hash_lowercase(data)}ull}},')
