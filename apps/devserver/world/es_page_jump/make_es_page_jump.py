#!/usr/bin/python3
"""Writes the entity scene package "es_page_jump" into ../content as raw snappy buffers of JSON.

One entity, "door": a touch rectangle far larger than the board, so a tap anywhere over the
board falls inside it, and a page jump its tap triggers, to the graphics debug hub. A
player's client must refuse the jump; a developer's (--debug) takes it. The buffers hold
literal runs only, which every snappy reader takes, so the system Python suffices:
apps/devserver/world/es_page_jump/make_es_page_jump.py
"""
import json
import os

SYSTEMS = [{"type": "ESTouchSystem", "updatePriority": 0, "fixedTimeStep": 1 / 60}]

PREFABS = [{"type": "ESEntity", "name": "spark", "components": [{"type": "ESTransformComponent"}]}]

ENTITIES = [{
    "type": "ESEntity",
    "name": "door",
    "components": [
        {"type": "ESTransformComponent", "name": "place"},
        {"type": "ESTouchComponent", "name": "pad", "x": 0, "y": 0, "z": 0, "width": 100000, "height": 100000,
         "touchPhaseBeganInsideMsg": {"type": "ESOutMsgDef", "msgString": "pressed"}},
        {"type": "ESJumpToPageComponent", "name": "jump", "pageName": "GraphicsDebugViewController",
         "controllerAnimation": 0, "triggerMsg": {"type": "ESInMsgDef", "msgString": "pressed"}},
    ],
}]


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


def write(name, value):
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
    text = json.dumps(value, indent=1, sort_keys=True).encode("utf-8")
    with open(os.path.join(folder, name), "wb") as out:
        out.write(snappy_literals(text))


write("es_page_jump.ess", SYSTEMS)
write("es_page_jump.esp", PREFABS)
write("es_page_jump.ese", ENTITIES)
