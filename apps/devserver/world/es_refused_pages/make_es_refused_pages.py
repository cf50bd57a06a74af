#!/usr/bin/python3
"""Writes the entity scene package "es_refused_pages" into ../content as raw snappy buffers of JSON.

One entity, "door": a touch rectangle far larger than the board, so a tap anywhere over the
board falls inside it, and two things its tap triggers: a page jump to the combat page, which
only a fight sets up, and a script (es_refused_pages.esl, plain text beside the buffers) that
asks the object bridge for a developer's dialog class and shows its dialog. A client refuses
both and the board stays playable. Run with the system Python (scene_package.py writes the
buffers):
apps/devserver/world/es_refused_pages/make_es_refused_pages.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from scene_package import SPARK_PREFABS, TOUCH_SYSTEMS, door, write, write_bytes  # noqa: E402

ENTITIES = [door({"type": "ESJumpToPageComponent", "name": "jump", "pageName": "CombatViewController",
                  "controllerAnimation": 0, "triggerMsg": {"type": "ESInMsgDef", "msgString": "pressed"}},
                 {"type": "ESLuaComponent", "name": "script", "filePath": "es_refused_pages.esl"})]

SCRIPT = """-- The door's script: each tap asks for a developer's dialog by its class and shows it.
function onMessage(message)
  if message:msgString() ~= "pressed" then return end
  loc.toclass("DebugFontStyleDialogView"):dialog():show()
end
"""


write("es_refused_pages.ess", TOUCH_SYSTEMS)
write("es_refused_pages.esp", SPARK_PREFABS)
write("es_refused_pages.ese", ENTITIES)
write_bytes("es_refused_pages.esl", SCRIPT.encode("utf-8"))
