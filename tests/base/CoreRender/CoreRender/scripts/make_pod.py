#!/usr/bin/env python3
"""Writes the POD scene fixtures of the render tests from the format's public description:
a tree of blocks, each a little-endian 32-bit tag and 32-bit byte length followed by its
bytes; a container's blocks follow its start tag (length 0) and end with the tag | 0x80000000.
Vertex attributes of interleaved meshes are data blocks (type 9000, components 9001,
stride 9002, data 9003) whose data is the attribute's byte offset in a vertex record.

    make_pod.py <output folder>
"""
import os
import struct
import sys

END = 0x80000000
FLOAT, USHORT, RGBA, UBYTE = 1, 3, 4, 10


def block(tag, data=b""):
    return struct.pack("<II", tag, len(data)) + data


def container(tag, *children):
    return block(tag) + b"".join(children) + block(tag | END)


def u32(value):
    return struct.pack("<I", value)


def floats(*values):
    return struct.pack(f"<{len(values)}f", *values)


def attribute(tag, kind, components, stride, offset):
    return container(tag, block(9000, u32(kind)), block(9001, u32(components)), block(9002, u32(stride)),
                     block(9003, u32(offset)))


# protobuf, by hand: only length-delimited messages and floats are needed here.
def varint(n):
    out = b""
    while True:
        byte = n & 0x7F
        n >>= 7
        out += bytes([byte | (0x80 if n else 0)])
        if not n:
            return out


def pb_float(field, value):
    return varint(field << 3 | 5) + struct.pack("<f", value)


def pb_message(field, payload):
    return varint(field << 3 | 2) + varint(len(payload)) + payload


def vector3(field, x, y, z):
    return pb_message(field, pb_float(1, x) + pb_float(2, y) + pb_float(3, z))


def scene_data(boxes):
    """CRPodUserData.SceneData: boundingBoxFrames (1) of frame (1) and boundingBox (2: min 1, max 2)."""
    out = b""
    for frame, lo, hi in boxes:
        box = vector3(1, *lo) + vector3(2, *hi)
        out += pb_message(1, pb_float(1, frame) + pb_message(2, box))
    return out


def mesh(vertices, faces, bones=None, batch=None):
    """vertices: (x, y, z, u, v, (r, g, b, a)[, (bone indices), (weights)]); faces: index triples."""
    per_vertex = 4 if bones else 0
    stride = 24 + (per_vertex + 4 * per_vertex if bones else 0)
    data = b""
    for v in vertices:
        record = floats(*v[:5]) + bytes(v[5])
        if bones:
            record += bytes(v[6]) + floats(*v[7])
        data += record
    blocks = [block(6000, u32(len(vertices))), block(6001, u32(len(faces))), block(6002, u32(1)),
              container(6003, block(9000, u32(USHORT)), block(9001, u32(1)), block(9002, u32(2)),
                        block(9003, struct.pack(f"<{3 * len(faces)}H", *[i for f in faces for i in f]))),
              attribute(6006, FLOAT, 3, stride, 0), attribute(6010, FLOAT, 2, stride, 12),
              attribute(6011, RGBA, 1, stride, 20), block(6014, data)]
    if bones:
        blocks += [attribute(6012, UBYTE, 4, stride, 24), attribute(6013, FLOAT, 4, stride, 28),
                   block(6015, struct.pack(f"<{len(batch)}i", *batch)), block(6016, struct.pack("<i", len(batch)))]
    return container(2012, *blocks)


def node(mesh_index, parent=-1, position=None):
    blocks = [block(7000, struct.pack("<i", mesh_index)), block(7003, struct.pack("<i", parent))]
    if position is not None:
        blocks.append(block(7004, floats(*position)))
    return container(2013, *blocks)


def scene(frames, fps, meshes, nodes, mesh_nodes, user_data=None):
    blocks = [block(2004, u32(len(meshes))), block(2005, u32(len(nodes))), block(2006, u32(mesh_nodes)),
              block(2009, u32(frames)), block(2017, u32(fps))]
    if user_data is not None:
        blocks.append(block(2018, user_data))
    return block(1000, b"AB.POD.2.0\0") + container(1001, *blocks, *meshes, *nodes)


def grid(count, x0):
    """count vertices along x from x0, u = index, v = 0.5, colour (index, 2, 3, 255)."""
    return [(x0 + i, 0.0, 0.0, float(i), 0.5, (i, 2, 3, 255)) for i in range(count)]


def two_nodes():
    # Meshes of 10 and 20 vertices, 4 and 8 faces. Node 0 moves along x by one unit per
    # frame over 10 frames; node 1 stands 100 up. Boxes at frames 0 and 10.
    mesh0 = mesh(grid(10, 0), [(0, 1, 2), (2, 3, 4), (4, 5, 6), (7, 8, 9)])
    mesh1 = mesh(grid(20, 0), [(i, i + 1, i + 2) for i in range(0, 16, 2)])
    moving = [c for f in range(10) for c in (float(f), 0.0, 0.0)]
    boxes = scene_data([(0, (0, 0, 0), (1, 1, 1)), (10, (10, 20, 30), (11, 21, 31))])
    return scene(10, 30, [mesh0, mesh1], [node(0, position=moving), node(1, position=(0, 100, 0))], 2, boxes)


def skinned():
    # One mesh of three vertices skinned to two bone nodes over 3 frames: vertex 0 follows
    # bone 0 (node 1, moving 2 along y per frame), vertex 1 half each bone (bone 1 is node 2,
    # standing still), vertex 2 has only zero weights. No user data.
    vertices = [(1.0, 0.0, 0.0, 0.0, 0.0, (255, 0, 0, 255), (0, 0, 0, 0), (1.0, 0.0, 0.0, 0.0)),
                (0.0, 1.0, 0.0, 1.0, 0.0, (0, 255, 0, 255), (0, 1, 0, 0), (0.5, 0.5, 0.0, 0.0)),
                (0.0, 0.0, 1.0, 0.0, 1.0, (0, 0, 255, 255), (1, 0, 0, 0), (0.0, 0.0, 0.0, 0.0))]
    mesh0 = mesh(vertices, [(0, 1, 2)], bones=True, batch=[1, 2])
    moving = [c for f in range(3) for c in (0.0, 2.0 * f, 0.0)]
    nodes = [node(0, position=(50, 50, 50)), node(-1, position=moving), node(-1, position=(7, 7, 7))]
    return scene(3, 24, [mesh0], nodes, 1)


def quads():
    # Drawn on Mesa: a 4 x 4 grid of cells from (8, 8) to (72, 72) with a colour per vertex,
    # and one square standing at the origin that its node moves to (84, 84) to (116, 116).
    # 29 vertices in all: enough for a static GPU buffer.
    vertices = [(8 + 16 * i, 8 + 16 * j, 0.0, 0.0, 0.0, (40 * i, 40 * j, 200 - 40 * i, 255))
                for j in range(5) for i in range(5)]
    faces = [f for j in range(4) for i in range(4)
             for f in ((5 * j + i, 5 * j + i + 1, 5 * j + i + 6), (5 * j + i, 5 * j + i + 6, 5 * j + i + 5))]
    square = [(0.0, 0.0, 0.0, 0.0, 0.0, (250, 250, 0, 255)), (32.0, 0.0, 0.0, 0.0, 0.0, (250, 250, 0, 255)),
              (32.0, 32.0, 0.0, 0.0, 0.0, (0, 250, 250, 255)), (0.0, 32.0, 0.0, 0.0, 0.0, (0, 250, 250, 255))]
    nodes = [node(0, position=(0, 0, 0)), node(1, position=(84, 84, 0))]
    return scene(1, 30, [mesh(vertices, faces), mesh(square, [(0, 1, 2), (0, 2, 3)])], nodes, 2)


if __name__ == "__main__":
    folder = sys.argv[1]
    for name, data in (("two-nodes.pod", two_nodes()), ("skinned.pod", skinned()), ("quads.pod", quads())):
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)
