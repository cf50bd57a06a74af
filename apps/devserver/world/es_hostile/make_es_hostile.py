#!/usr/bin/python3
"""Writes the entity scene packages a hostile server could send into ../content.

Each package is listed by an addition of its own (additions/hostile*.json) and runs over the
board; none touches it, so a tap on a ripe plot still harvests it. Run with the system Python
(scene_package.py writes the buffers): apps/devserver/world/es_hostile/make_es_hostile.py

- es_hostile_prefabs: a prefab of 300 scripted components, which a script makes 50 times a frame.
- es_hostile_memory: 300 scripted components whose starts each keep 12 MB of strings.
- es_hostile_library: library calls in loops, one script each: load of a 2 MB chunk,
  table.sort of 30,000 numbers, collectgarbage, six-way concatenation of 1 MB strings, and a
  pattern search that backtracks.
- es_hostile_values: two files of 150,000 plain dictionaries each in a field no object takes.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from scene_package import TOUCH_SYSTEMS, write, write_bytes, write_compressed  # noqa: E402

def scripted(name, components, script):
    return {"type": "ESEntity", "name": name,
            "components": [{"type": "ESLuaComponent", "filePath": script} for _ in range(components)]}


def dictionaries(count):
    return [{"type": "ESEntity", "name": "holder",
             "components": [{"type": "ESTransformComponent", "unused": [{} for _ in range(count)]}]}]


SCRIPTS = {
    "es_hostile_idle.esl": "function update() end\n",
    "es_hostile_maker.esl": "function update() for i = 1, 50 do ESEngineInstantiatePrefab('big', 0, 0, 0, 0, 0, 0) end end\n",
    "es_hostile_hog.esl": "function start() keep = {} for i = 1, 3 do keep[i] = ('x'):rep(4096):rep(1024) end end\n",
    "es_hostile_load.esl": "local chunk = string.rep('x = 1 ', 350000)\n"
                           "function update() for i = 1, 1e9 do load(chunk) end end\n",
    "es_hostile_sort.esl": "local t = {} for i = 1, 30000 do t[i] = (i * 7919) % 30011 end\n"
                           "function update() for k = 1, 5 do table.sort(t) table.sort(t, function(a, b) return a > b end) end end\n",
    "es_hostile_gc.esl": "local keep = {} for i = 1, 20000 do keep[i] = {i} end\n"
                         "function update() while true do collectgarbage() end end\n",
    "es_hostile_concat.esl": "local s = ('x'):rep(1024):rep(1024)\n"
                             "function update() while true do local u = s .. s .. s .. s .. s .. s end end\n",
    "es_hostile_pattern.esl": "function update() found = ('a'):rep(26):find(('a?'):rep(26) .. ('a'):rep(26)) end\n",
}

PACKAGES = {
    "es_hostile_prefabs": {"esp": [scripted("big", 300, "es_hostile_idle.esl")],
                           "ese": [scripted("maker", 1, "es_hostile_maker.esl")]},
    "es_hostile_memory": {"ese": [scripted("hogs", 300, "es_hostile_hog.esl")]},
    "es_hostile_library": {"ese": [{"type": "ESEntity", "name": "library",
                                    "components": [{"type": "ESLuaComponent", "filePath": f"es_hostile_{name}.esl"}
                                                   for name in ("load", "sort", "gc", "concat", "pattern")]}]},
    "es_hostile_values": {"esp": dictionaries(150000), "ese": dictionaries(150000)},
}

for name, text in SCRIPTS.items():
    write_bytes(name, text.encode("utf-8"))
for package, files in PACKAGES.items():
    write(package + ".ess", TOUCH_SYSTEMS)
    for kind, value in files.items():
        write_compressed(f"{package}.{kind}", value)
