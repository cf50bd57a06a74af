"""Writes files of entity scene packages into content/: JSON as raw snappy buffers, written from
the format's description (literal runs, and copies of earlier bytes for large repetitive
files), so the system Python suffices."""
import json
import os

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "content")

# The pieces of the scenes that only answer taps over the board.
TOUCH_SYSTEMS = [{"type": "ESTouchSystem", "updatePriority": 0, "fixedTimeStep": 1 / 60}]
SPARK_PREFABS = [{"type": "ESEntity", "name": "spark", "components": [{"type": "ESTransformComponent"}]}]


def door(*components):
    """The entity "door": a touch rectangle far larger than the board, so a tap anywhere over
    the board falls inside it and sends "pressed", and the components given."""
    return {"type": "ESEntity", "name": "door", "components": [
        {"type": "ESTransformComponent", "name": "place"},
        {"type": "ESTouchComponent", "name": "pad", "x": 0, "y": 0, "z": 0, "width": 100000, "height": 100000,
         "touchPhaseBeganInsideMsg": {"type": "ESOutMsgDef", "msgString": "pressed"}},
        *components]}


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


def snappy_with_copies(data):
    """Literal runs and copies (two-byte offsets, at most 64 bytes each) of the last place the
    next four bytes were seen."""
    out = bytearray(varint(len(data)))
    seen = {}
    start = at = 0
    while at + 4 <= len(data):
        key = data[at:at + 4]
        earlier = seen.get(key)
        seen[key] = at
        if earlier is None or at - earlier > 65535:
            at += 1
            continue
        length = 4
        while at + length < len(data) and length < 64 and data[earlier + length] == data[at + length]:
            length += 1
        if at > start:
            out += snappy_literals(data[start:at])[len(varint(at - start)):]
        out += bytes([((length - 1) << 2) | 2]) + (at - earlier).to_bytes(2, "little")
        at += length
        start = at
    if len(data) > start:
        out += snappy_literals(data[start:])[len(varint(len(data) - start)):]
    return bytes(out)


def write_bytes(name, data):
    with open(os.path.join(CONTENT, name), "wb") as out:
        out.write(data)


def write(name, value):
    write_bytes(name, snappy_literals(json.dumps(value, indent=1, sort_keys=True).encode("utf-8")))


def write_compressed(name, value):
    write_bytes(name, snappy_with_copies(json.dumps(value, separators=(",", ":")).encode("utf-8")))
