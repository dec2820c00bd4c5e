#!/usr/bin/env python3
"""Writes a snow level file (snow or snow_wood variant) from a drawing of the whole board.

A drawing holds the level's fields (label, number, budget, next scene, timings, notes) and
13 rows of 22 characters, one a cell:
  ' ' open sky     'g' snow ground    'd' decor (snowy rocks, twigs: land, not ground)
  'i' ice          'p' powder (fresh snow: ground, no ice)
  'R' a free rabbit on ground        'r' a free rabbit on ice
  'S' a snowed-in rabbit on ground   's' a snowed-in rabbit on ice
  'Q' a squirrel on ground           'q' a squirrel on ice
  'H' the hole on ground             'h' the hole on ice
  'O' an obstacle on ground          'o' an obstacle on ice
  'L' a log cell over ground         'l' a log cell over ice      '=' a log cell over open sky
  'B' a free rabbit on a log cell over open sky   'b' a snowed-in rabbit on one (log_riders)
A drawing may name its `variant` ("snow", the default, "snow_wood" or "late_snow_wood" for
logs) and set `log_riders` (rabbits may start on a log over open sky); its
obstacles take their looks from `object_looks` (default "snowman"), and its `logs` list
each log as {"cells": [[x, y], ...], "axis": "vertical" or "horizontal"}, every one of
those cells drawn as a log cell (and no other). Pieces are numbered in reading order (row by row, left to right); the rabbits' and the
squirrels' facings are lists in that order. `first_rabbit` (default 1) numbers the rabbit
groups from 2 where the scene's rabbits are Rabbit_2, Rabbit_3. The file it writes has no
solution yet: `burrow_solver --write` stores the shortest win, `burrow_solver --check`
proves it.

usage: snow_drawing.py DRAWING.json LEVEL.json
"""
from drawing_file import level_file, main

W, H = 22, 13
LEGEND = {
    "d": {"tile": "decor", "terrain": 1},
    "g": {"tile": "ground", "terrain": 0},
    "i": {"tile": "ice", "terrain": 1},
    "p": {"tile": "powder", "terrain": 2},
}
# What each character puts on the Grass, Decor and Ice layers.
CELLS = {
    " ": ("", "", ""),
    "g": ("g", "", ""),
    "d": ("", "d", ""),
    "i": ("g", "", "i"),
    "p": ("g", "", "p"),
    "R": ("g", "", ""),
    "r": ("g", "", "i"),
    "S": ("g", "", ""),
    "s": ("g", "", "i"),
    "Q": ("g", "", ""),
    "q": ("g", "", "i"),
    "H": ("g", "", ""),
    "h": ("g", "", "i"),
    "O": ("g", "", ""),
    "o": ("g", "", "i"),
    "L": ("g", "", ""),
    "l": ("g", "", "i"),
    "=": ("", "", ""),
    "B": ("", "", ""),
    "b": ("", "", ""),
}
RABBITS, SNOWED, SQUIRRELS, HOLES, OBJECTS, LOGS = "RrSsBb", "Ssb", "Qq", "Hh", "Oo", "Ll=Bb"


def level_from(drawing):
    rows = drawing["rows"]
    if len(rows) != H or any(len(r) != W for r in rows):
        raise SystemExit("a drawing has 13 rows of 22 characters")
    layers = {"Grass": [], "Decor": [], "Ice": []}
    rabbits, squirrels, holes, objects, log_cells = [], [], [], [], set()
    for y, row in enumerate(rows):
        lines = ["", "", ""]
        for x, ch in enumerate(row):
            if ch not in CELLS:
                raise SystemExit(f"cell ({x}, {y}): '{ch}' means nothing in a drawing")
            for k, t in enumerate(CELLS[ch]):
                lines[k] += t or "."
            if ch in RABBITS:
                rabbits.append(([x, y], ch in SNOWED))
            if ch in SQUIRRELS:
                squirrels.append([x, y])
            if ch in HOLES:
                holes.append([x, y])
            if ch in OBJECTS:
                objects.append([x, y])
            if ch in LOGS:
                log_cells.add((x, y))
        for name, line in zip(layers, lines):
            layers[name].append(line)
    if len(holes) != 1:
        raise SystemExit("a drawing has one hole")
    facings = drawing.get("rabbit_facings", [])
    squirrel_facings = drawing.get("squirrel_facings", [])
    if len(facings) != len(rabbits) or len(squirrel_facings) != len(squirrels):
        raise SystemExit("one facing a rabbit and one a squirrel")
    layout = {}
    first = drawing.get("first_rabbit", 1)
    for i, ((c, snowed), d) in enumerate(zip(rabbits, facings), first):
        layout.update({f"Rabbit_{i}": "rabbit_snow", f"Rabbit_{i}_coords": c, f"Rabbit_{i}_direction": d,
                       f"Rabbit_{i}_snow": snowed})
    for i, (c, d) in enumerate(zip(squirrels, squirrel_facings), 1):
        layout.update({f"Squirell_{i}": "squirell", f"Squirell_{i}_coords": c, f"Squirell_{i}_direction": d})
    looks = drawing.get("object_looks", ["snowman"] * len(objects))
    if len(looks) != len(objects):
        raise SystemExit("one look an obstacle")
    for i, (c, look) in enumerate(zip(objects, looks), 1):
        layout.update({f"Object_{i}_coords": c, f"Object_{i}_look": look})
    logs = drawing.get("logs", [])
    listed = {tuple(c) for log in logs for c in log["cells"]}
    if listed != log_cells or sum(len(log["cells"]) for log in logs) != len(listed):
        raise SystemExit("the logs' cells and the drawn log cells differ, or two logs share a cell")
    for i, log in enumerate(logs, 1):
        node = "wood_vertical" if log["axis"] == "vertical" else "wood_horisontal"
        layout.update({f"Wood_{i}": node, f"Wood_{i}_coords": log["cells"], f"Wood_{i}_direction": log["axis"]})
    layout["HOLE"] = holes[0]
    layers = [{"name": name, "rows": rows} for name, rows in layers.items()]
    level = level_file(drawing, drawing.get("variant", "snow"), len(rabbits), LEGEND, layers, layout)
    if drawing.get("log_riders"):
        level["log_riders"] = True
    return level


if __name__ == "__main__":
    main(__doc__, level_from)
