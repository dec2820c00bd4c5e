#!/usr/bin/env python3
"""Places a grass level's pieces (base or lily variant) from a drawing of its board.

The level file keeps its island, tile layers, rotators and every other field; the drawing
gives the pieces. It holds 13 rows of 22 characters, one a cell, which must match the file's
island:
  ' ' no ground or water   'g' ground        '~' water (a pond)
  'R' a rabbit on ground, 'O' an obstacle on ground, 'H' the hole on ground,
  'L' a lily pad on water.
Pieces are numbered in reading order (row by row, left to right); the drawing's lists give,
in that order, the rabbits' facings ("rabbit_facings"), the obstacles' looks
("object_looks") and the pads' first drift ("pad_directions"). "notes" replaces the
level's notes. The file is written without a solution: `burrow_solver --write` stores the
shortest win, `burrow_solver --check` proves it.

usage: grass_pieces.py DRAWING.json LEVEL.json
"""
import json
import sys

W, H = 22, 13


def ground_and_water(level):
    legend = level["legend"]
    grass = next(layer for layer in level["layers"] if layer["name"] == "Grass")["rows"]
    cells = {}
    for y, row in enumerate(grass):
        for x, ch in enumerate(row):
            tile = legend.get(ch)
            if tile is None:
                continue
            if tile["terrain"] == 0:
                cells[(x, y)] = "g"
            elif tile["tile"] == "water" and 0 < x < W - 1 and 0 < y < H - 1:
                cells[(x, y)] = "~"
    return cells


def enclosed_water(island):
    """The water cells whose pond (water joined side by side) does not reach the sea at the frame."""
    water = {c for c, k in island.items() if k == "~"}
    seen, closed = set(), set()
    for start in water:
        if start in seen:
            continue
        pond, todo, open_sea = set(), [start], False
        seen.add(start)
        while todo:
            x, y = todo.pop()
            pond.add((x, y))
            if x <= 1 or y <= 1 or x >= W - 2 or y >= H - 2:
                open_sea = True
            for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if n in water and n not in seen:
                    seen.add(n)
                    todo.append(n)
        if not open_sea:
            closed |= pond
    return closed


def place(drawing, level):
    rows = drawing["rows"]
    if len(rows) != H or any(len(r) != W for r in rows):
        raise SystemExit("a drawing has 13 rows of 22 characters")
    island = ground_and_water(level)
    # Only the water inside the island's frame is drawn: the pond cells a pad's circuit uses,
    # water beside ground and every pond the cliffs close off from the sea.
    ponds = {c for c, k in island.items() if k == "~" and any(island.get((c[0] + dx, c[1] + dy)) == "g"
                                                            for dx in (-1, 0, 1) for dy in (-1, 0, 1))}
    ponds |= enclosed_water(island)
    cells = {k: [] for k in "ROHL"}
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            want = "g" if island.get((x, y)) == "g" else ("~" if (x, y) in ponds else " ")
            have = "g" if ch in "gROH" else ("~" if ch in "~L" else ch)
            if have != want:
                raise SystemExit(f"cell ({x}, {y}): the drawing has '{ch}', the island '{want}'")
            if ch in cells:
                cells[ch].append([x, y])
    if len(cells["H"]) != 1:
        raise SystemExit("a drawing has one hole")
    facings = drawing.get("rabbit_facings", [])
    looks = drawing.get("object_looks", [])
    drifts = drawing.get("pad_directions", [])
    if len(facings) != len(cells["R"]) or len(looks) != len(cells["O"]) or len(drifts) != len(cells["L"]):
        raise SystemExit("one facing a rabbit, one look an obstacle and one drift a pad")
    if len(cells["R"]) != level["rabbits"]:
        raise SystemExit(f"the level has {level['rabbits']} rabbits, the drawing {len(cells['R'])}")
    rotators = {k: v for k, v in level["layout"].items() if k.startswith("Rotator_")}
    layout = {}
    for i, (c, d) in enumerate(zip(cells["R"], facings), 1):
        layout.update({f"Rabbit_{i}": "rabbit", f"Rabbit_{i}_coords": c, f"Rabbit_{i}_direction": d})
    for i, (c, look) in enumerate(zip(cells["O"], looks), 1):
        layout.update({f"Object_{i}_coords": c, f"Object_{i}_look": look})
    for i, (c, d) in enumerate(zip(cells["L"], drifts), 1):
        layout.update({f"Lily_{i}": "lily", f"Lily_{i}_coords": c, f"Lily_{i}_direction": d})
    layout.update(rotators)
    layout["HOLE"] = cells["H"][0]
    level["layout"] = layout
    level["solution"] = []
    level["notes"] = drawing["notes"]
    return level


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    drawing = json.load(open(sys.argv[1]))
    level = json.load(open(sys.argv[2]))
    with open(sys.argv[2], "w") as f:
        json.dump(place(drawing, level), f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
