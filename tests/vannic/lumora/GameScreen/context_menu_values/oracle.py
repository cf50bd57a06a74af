#!/usr/bin/env python3
"""Writes golden.json: the menu items of fixtures.json filled by the context menu's value rules,
computed here independently of the client. Run it again after changing the fixtures."""
import json
import os
import re

TEMPLATE = re.compile(r"<([A-Za-z0-9-]+)>")


def fill(value, params):
    if isinstance(value, str):
        match = TEMPLATE.fullmatch(value)
        if match and params is not None and match.group(1) in params:
            return params[match.group(1)]
    return value


def filled(definition, params, target):
    out = {}
    for key, value in definition.items():
        if key == "id":
            out[key] = value
        elif key == "params":
            if isinstance(value, str):
                out[key] = [fill(part.strip(), params) for part in value.split(",")]
            elif isinstance(value, list):
                out[key] = [fill(element, params) for element in value]
            else:
                out[key] = [value]
        elif isinstance(value, list):
            out[key] = fill(value[0], params) if len(value) == 1 else [fill(element, params) for element in value]
        else:
            out[key] = fill(value, params)
    if target is not None and "target" not in out:
        out["target"] = target
    return out


here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "fixtures.json")) as f:
    cases = json.load(f)
golden = [{"name": c["name"], "filled": filled(c["definition"], c.get("params"), c.get("target"))} for c in cases]
with open(os.path.join(here, "golden.json"), "w") as f:
    json.dump(golden, f, indent=1, sort_keys=True)
    f.write("\n")
