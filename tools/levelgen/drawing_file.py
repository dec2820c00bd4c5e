"""What the board drawings share: the level file's fields around the drawn board, and the
command line that writes it. Used by beach_drawing.py and snow_drawing.py."""
import json
import sys


def level_file(drawing, variant, rabbits, legend, layers, layout):
    """The level's fields in the files' order; no solution yet."""
    return {
        "level": drawing["level"],
        "level_number": drawing["level_number"],
        "variant": variant,
        "turns": drawing["turns"],
        "rabbits": rabbits,
        "opening_wipe": True,
        "next_scene": drawing["next_scene"],
        "timings": drawing["timings"],
        "undo_lost_cries": True,
        "undo_button_inline": False,
        "legend": legend,
        "layers": layers,
        "layout": layout,
        "solution": [],
        "notes": drawing.get("notes", ""),
    }


def main(usage, level_from):
    """DRAWING.json LEVEL.json: writes the level `level_from` makes of the drawing."""
    if len(sys.argv) != 3:
        raise SystemExit(usage)
    with open(sys.argv[1]) as f:
        level = level_from(json.load(f))
    with open(sys.argv[2], "w") as f:
        json.dump(level, f, indent=1)
        f.write("\n")
