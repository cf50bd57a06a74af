#!/usr/bin/python3
"""Writes the entity scene package "es_page_jump" into ../content as raw snappy buffers of JSON.

One entity, "door": a touch rectangle far larger than the board, so a tap anywhere over the
board falls inside it, and a page jump its tap triggers, to the graphics debug hub. A
player's client must refuse the jump; a developer's (--debug) takes it. Run with the system
Python (scene_package.py writes the buffers):
apps/devserver/world/es_page_jump/make_es_page_jump.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from scene_package import SPARK_PREFABS, TOUCH_SYSTEMS, door, write  # noqa: E402

ENTITIES = [door({"type": "ESJumpToPageComponent", "name": "jump", "pageName": "GraphicsDebugViewController",
                  "controllerAnimation": 0, "triggerMsg": {"type": "ESInMsgDef", "msgString": "pressed"}})]

write("es_page_jump.ess", TOUCH_SYSTEMS)
write("es_page_jump.esp", SPARK_PREFABS)
write("es_page_jump.ese", ENTITIES)
