"""Writes files of entity scene packages into content/: JSON as raw snappy buffers of literal
runs only, which every snappy reader takes, so the system Python suffices."""
import json
import os

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "content")


def varint(n):
    out = bytearray()
    while n >= 0x80:
        out.append(n & 0x7F | 0x80)
        n >>= 7
    out.append(n)
    return bytes(out)


def snappy_literals(data):
    """The raw snappy format: the length, then literal elements of at most 65536 bytes."""
    out = bytearray(varint(len(data)))
    for start in range(0, len(data), 65536):
        chunk = data[start:start + 65536]
        n = len(chunk) - 1
        if n < 60:
            out.append(n << 2)
        elif n < 256:
            out += bytes([60 << 2, n])
        else:
            out += bytes([61 << 2, n & 0xFF, n >> 8])
        out += chunk
    return bytes(out)


def write_bytes(name, data):
    with open(os.path.join(CONTENT, name), "wb") as out:
        out.write(data)


def write(name, value):
    write_bytes(name, snappy_literals(json.dumps(value, indent=1, sort_keys=True).encode("utf-8")))
