#!/usr/bin/env python3
"""Writes a beach level file (ring or crab variant) from a drawing of the whole board.

A drawing holds the level's fields (label, number, budget, next scene, timings, notes) and
13 rows of 22 characters, one a cell:
  '.' sea          'g' sand           'd' dunes (neither sand nor sea)
  'b' rocks        'j' a plank jetty  (both on the Borders layer)
  'R' a rabbit on sand, 'O' an obstacle on sand, 'H' the hole on sand,
  'o' a swim ring on the sea, 'C' a crab on sand.
Pieces are numbered in reading order (row by row, left to right); their facings, looks and
lanes are lists in that order. The file it writes has no solution yet: `burrow_solver --write`
stores the shortest win, `burrow_solver --check` proves it.

usage: beach_drawing.py DRAWING.json LEVEL.json
"""
from drawing_file import level_file, main

W, H = 22, 13
LEGEND = {
    "b": {"tile": "border", "terrain": 1},
    "d": {"tile": "decor", "terrain": 1},
    "g": {"tile": "ground", "terrain": 0},
    "j": {"tile": "jetty", "terrain": 1},
}
ON_SAND = "gROHC"


def level_from(drawing):
    rows = drawing["rows"]
    if len(rows) != H or any(len(r) != W for r in rows):
        raise SystemExit("a drawing has 13 rows of 22 characters")
    grass, borders = [], []
    cells = {k: [] for k in "ROHoC"}
    for y, row in enumerate(rows):
        g, b = "", ""
        for x, ch in enumerate(row):
            if ch not in ".gdbjROHoC":
                raise SystemExit(f"cell ({x}, {y}): '{ch}' means nothing in a drawing")
            g += "g" if ch in ON_SAND else ("d" if ch == "d" else ".")
            b += ch if ch in "bj" else "."
            if ch in cells:
                cells[ch].append([x, y])
        grass.append(g)
        borders.append(b)
    if len(cells["H"]) != 1:
        raise SystemExit("a drawing has one hole")
    facings = drawing.get("rabbit_facings", [])
    looks = drawing.get("object_looks", [])
    crabs = drawing.get("crabs", [])
    if len(facings) != len(cells["R"]) or len(looks) != len(cells["O"]) or len(crabs) != len(cells["C"]):
        raise SystemExit("one facing a rabbit, one look an obstacle and one lane a crab")
    layout = {}
    for i, (c, d) in enumerate(zip(cells["R"], facings), 1):
        layout.update({f"Rabbit_{i}": "rabbit", f"Rabbit_{i}_coords": c, f"Rabbit_{i}_direction": d})
    for i, (c, look) in enumerate(zip(cells["O"], looks), 1):
        layout.update({f"Object_{i}_coords": c, f"Object_{i}_look": look})
    for i, c in enumerate(cells["o"], 1):
        layout.update({f"Swim_Ring_{i}": "swim_ring", f"Swim_Ring_{i}_coords": c})
    for i, (c, crab) in enumerate(zip(cells["C"], crabs), 1):
        # A crab walks sideways: it faces across its lane.
        facing = crab.get("facing", "down" if crab["lane"] in ("left", "right") else "right")
        layout.update({f"Crab_{i}": "crab", f"Crab_{i}_coords": c, f"Crab_{i}_slide_direction": crab["lane"],
                       f"Crab_{i}_direction": facing})
    layout["HOLE"] = cells["H"][0]
    layers = [{"name": "Grass", "rows": grass}, {"name": "Borders", "rows": borders}]
    level = level_file(drawing, drawing["variant"], len(cells["R"]), LEGEND, layers, layout)
    if drawing.get("crab_trio"):
        level["crab_trio"] = True
    return level


if __name__ == "__main__":
    main(__doc__, level_from)
