#!/usr/bin/env python3
"""Writes a snow level file (snow variant) from a drawing of the whole board.

A drawing holds the level's fields (label, number, budget, next scene, timings, notes) and
13 rows of 22 characters, one a cell:
  ' ' open sky     'g' snow ground    'd' decor (snowy rocks, twigs: land, not ground)
  'i' ice          'p' powder (fresh snow: ground, no ice)
  'R' a free rabbit on ground        'r' a free rabbit on ice
  'S' a snowed-in rabbit on ground   's' a snowed-in rabbit on ice
  'Q' a squirrel on ground           'q' a squirrel on ice
  'H' the hole on ground             'h' the hole on ice
Pieces are numbered in reading order (row by row, left to right); the rabbits' and the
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
}
RABBITS, SNOWED, SQUIRRELS, HOLES = "RrSs", "Ss", "Qq", "Hh"


def level_from(drawing):
    rows = drawing["rows"]
    if len(rows) != H or any(len(r) != W for r in rows):
        raise SystemExit("a drawing has 13 rows of 22 characters")
    layers = {"Grass": [], "Decor": [], "Ice": []}
    rabbits, squirrels, holes = [], [], []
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
    layout["HOLE"] = holes[0]
    layers = [{"name": name, "rows": rows} for name, rows in layers.items()]
    return level_file(drawing, "snow", len(rabbits), LEGEND, layers, layout)


if __name__ == "__main__":
    main(__doc__, level_from)
