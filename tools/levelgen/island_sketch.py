#!/usr/bin/env python3
"""Writes a level file skeleton from an island drawing.

The drawing marks ground with 'g' (and, for lily levels, open water the pads
float over with '~'); every other cell becomes water, with a ring of cliff
around the island carrying trees, bushes and flowers. Pieces get placeholder
cells on the island; burrow_levelgen then searches their real layout.

usage: island_sketch.py SPEC.json   (a list of level sketches, see levels_sketch.json)
"""
import json
import sys

W, H = 22, 13
LEGEND = {
    "g": {"tile": "ground", "terrain": 0},
    "c": {"tile": "cliff", "terrain": 1},
    "~": {"tile": "water", "terrain": 2},
    "t": {"tile": "tree", "terrain": 1},
    "b": {"tile": "bush", "terrain": 1},
    "f": {"tile": "flowers", "terrain": 1},
    "p": {"tile": "pebbles", "terrain": 1},
    "r": {"tile": "reeds", "terrain": 2},
}
DECOR = "tbfpf"


def grass_and_decor(drawing, ox, oy, seed):
    grass = [["~"] * W for _ in range(H)]
    for j, row in enumerate(drawing):
        for i, ch in enumerate(row):
            if ch == "g":
                grass[oy + j][ox + i] = "g"
            elif ch == "~":
                grass[oy + j][ox + i] = "w"  # open water kept free of cliffs
    decor = [["."] * W for _ in range(H)]
    for y in range(H):
        for x in range(W):
            if grass[y][x] != "~":
                continue  # ground, or water kept open
            near = any(0 <= x + dx < W and 0 <= y + dy < H and grass[y + dy][x + dx] == "g"
                       for dx in (-1, 0, 1) for dy in (-1, 0, 1))
            if near:
                grass[y][x] = "c"
                h = (x * 7 + y * 13 + seed) % 11
                if h < len(DECOR):
                    decor[y][x] = DECOR[h]
            elif (x * 5 + y * 3 + seed) % 17 == 0:
                decor[y][x] = "r"
    grass = [[("~" if ch == "w" else ch) for ch in r] for r in grass]
    return ["".join(r) for r in grass], ["".join(r) for r in decor]


def skeleton(s):
    grass, decor = grass_and_decor(s["island"], s["x"], s["y"], s["level_number"])
    fixed = {tuple(c) for log in s.get("logs", []) for c in log["cells"]}
    ground = [(x, y) for x in range(W) for y in range(H) if grass[y][x] == "g" and (x, y) not in fixed]
    cells = iter(ground)
    layout = {"HOLE": list(next(cells))}
    for n in range(1, s["rabbits"] + 1):
        layout[f"Rabbit_{n}"] = "rabbit"
        layout[f"Rabbit_{n}_coords"] = list(next(cells))
        layout[f"Rabbit_{n}_direction"] = "up"
    for n in range(1, s.get("squirrels", 0) + 1):
        layout[f"Squirell_{n}"] = "squirell"
        layout[f"Squirell_{n}_coords"] = list(next(cells))
        layout[f"Squirell_{n}_direction"] = "up"
    for n in range(1, s.get("objects", 0) + 1):
        layout[f"Object_{n}_coords"] = list(next(cells))
        layout[f"Object_{n}_look"] = ["rock", "stump", "bush"][n % 3]
    for n, log in enumerate(s.get("logs", []), 1):
        layout[f"Wood_{n}"] = "wood_vertical" if log["axis"] == "vertical" else "wood_horisontal"
        layout[f"Wood_{n}_coords"] = log["cells"]
        layout[f"Wood_{n}_direction"] = log["axis"]
    for n, pad in enumerate(s.get("pads", []), 1):
        layout[f"Lily_{n}"] = "lily"
        layout[f"Lily_{n}_coords"] = pad["cell"]
        layout[f"Lily_{n}_direction"] = pad["direction"]
    for n, rot in enumerate(s.get("rotators", []), 1):
        layout[f"Rotator_{n}_coords"] = rot["cell"]
        layout[f"Rotator_{n}_direction"] = rot["direction"]
    doc = {
        "level": s["level"], "level_number": s["level_number"], "variant": s["variant"],
        "turns": s["turns"], "rabbits": s["rabbits"],
        "opening_wipe": s.get("opening_wipe", True), "next_scene": s["next_scene"],
        "timings": s.get("timings", {"jump": 0.6, "hole_jump": 0.8, "lose": 0.2, "opening_wipe": 1.5}),
        "undo_lost_cries": s.get("undo_lost_cries", True),
        "undo_button_inline": s.get("undo_button_inline", False),
        "legend": LEGEND,
        "layers": [{"name": "Grass", "rows": grass}, {"name": "Decor", "rows": decor}],
        "layout": layout, "solution": [], "notes": s.get("notes", ""),
    }
    return doc


def main():
    for s in json.load(open(sys.argv[1])):
        path = s.get("out", f"SCENES/level_{s['level'].replace('-', '_')}.json")
        if s.get("skip_existing") and __import__("os").path.exists(path):
            continue
        with open(path, "w") as f:
            json.dump(skeleton(s), f, indent=2)
            f.write("\n")
        print("wrote", path)


if __name__ == "__main__":
    main()
