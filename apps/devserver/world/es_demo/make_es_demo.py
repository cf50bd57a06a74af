#!/usr/bin/python3
"""Writes the entity scene package "es_demo" into ../content as raw snappy buffers of JSON.

The package holds a system file (es_demo.ess), a prefab file (es_demo.esp) and an entity file
(es_demo.ese); its script, es_demo.esl, is plain text in ../content beside them. The entity
"figure", the sample creature, stands on the ripe garden plot at (600, 480), just in front of
the plot's picture. The root entity "switch" carries a touch rectangle the figure's size
around it that takes the touches inside it, so a tap on the figure is the scene's alone and
harvests nothing; the tap's message moves the entity's state machine from "off" to "on" and
back, and its script sends the figure "walk" or "stand", which switches the figure's motion
animation between standing still and bouncing along (scripts/make-sample-art encodes both from
../motion). The entity "sign" is a yellow billboard beside the figure. Both draw in layer 100,
as the board's own pictures do, so the land's overlays do not cover them. Run with the system
Python, which has python3-snappy: apps/devserver/world/es_demo/make_es_demo.py
"""
import json
import os

import snappy

SYSTEMS = [
    {"type": "ESTouchSystem", "updatePriority": 0, "fixedTimeStep": 1 / 60},
    {"type": "ESStateMachineSystem", "updatePriority": 1, "fixedTimeStep": 1 / 60},
]

PREFABS = [{"type": "ESEntity", "name": "spark", "components": [{"type": "ESTransformComponent"}]}]


def timing(motion):
    return {"type": "ESAnimationTiming", "animationFileName": motion, "textureAtlasName": "sample_sprite_1", "looping": True}


def transition(target):
    return {"type": "ESStateTransition", "targetState": target}


# The middle of the plot's picture (its corner in grid units plus the board billboards'
# offset), brought 0.3 units towards the board camera, which looks along (0.495, 0.505,
# 0.495): the figure covers the plot's picture on the screen and is drawn in front of it.
TOWARDS_CAMERA = [0.3 * c / (0.495 ** 2 * 2 + 0.505 ** 2) ** 0.5 for c in (0.495, 0.505, 0.495)]
FIGURE = [round(p + d, 3) for p, d in zip((600 / 120 + 0.65, 0.5, 480 / 120 + 0.65), TOWARDS_CAMERA)]

ENTITIES = [{
    "type": "ESEntity",
    "name": "switch",
    "components": [
        {"type": "ESTransformComponent", "name": "place"},
        {"type": "ESTouchComponent", "name": "pad", "x": FIGURE[0], "y": FIGURE[1], "z": FIGURE[2], "width": 1, "height": 1,
         "consumesTouch": True, "touchPhaseBeganInsideMsg": {"type": "ESOutMsgDef", "msgString": "pressed"}},
        {"type": "ESStateMachineComponent", "name": "light", "initialStateName": "off",
         "stateMap": {"off": {"pressed": transition("on")}, "on": {"pressed": transition("off")}}},
        {"type": "ESLuaComponent", "name": "script", "filePath": "es_demo.esl", "figureName": "figure"},
    ],
}, {
    "type": "ESEntity",
    "name": "figure",
    "components": [
        {"type": "ESTransformComponent", "name": "place", "xPos": FIGURE[0], "yPos": FIGURE[1], "zPos": FIGURE[2]},
        {"type": "ESMotionBillboardComponent", "name": "body", "sceneLayerName": "main", "layer": 100,
         "tappable": False, "width": 1, "height": 1, "startingAnimation": timing("sample_sprite_1_stand"),
         "msgAnimationMap": {"walk": timing("sample_sprite_1_walk"), "stand": timing("sample_sprite_1_stand")}},
    ],
}, {
    "type": "ESEntity",
    "name": "sign",
    "components": [
        {"type": "ESTransformComponent", "name": "place", "xPos": 5, "yPos": 0.5, "zPos": 3},
        {"type": "ESBillboardComponent", "name": "face", "sceneLayerName": "main", "layer": 100,
         "tappable": False, "imagePath": "yellow.q7i", "width": 0.5, "height": 0.5},
    ],
}]


def write(name, value):
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
    text = json.dumps(value, indent=1, sort_keys=True).encode("utf-8")
    with open(os.path.join(folder, name), "wb") as out:
        out.write(snappy.compress(text))


write("es_demo.ess", SYSTEMS)
write("es_demo.esp", PREFABS)
write("es_demo.ese", ENTITIES)
