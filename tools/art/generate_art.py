#!/usr/bin/env python3
"""Writes every picture Burrow needs into assets/ (sprites/, tiles/, ui/, map/).

Standard library only and fully deterministic: every random choice comes from a seeded
random.Random, so two runs give byte-identical files.

    python3 tools/art/generate_art.py            # writes into <repo>/assets
    python3 tools/art/generate_art.py --out DIR  # writes somewhere else (e.g. to compare)
"""
import argparse
import os
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import rabbit      # noqa: E402
import pieces      # noqa: E402
import objects     # noqa: E402
import tiles       # noqa: E402
import ui          # noqa: E402
import world_map   # noqa: E402
from draw import save_png   # noqa: E402
from sheet import write_json   # noqa: E402


def build_sprites(out):
    folder = os.path.join(out, 'sprites')
    os.makedirs(folder, exist_ok=True)
    sheets = [rabbit.build('plain', 'rabbit'), rabbit.build('moon', 'rabbit_moon'),
              rabbit.build('snow', 'rabbit_snow'), pieces.squirrel_sheet(), pieces.crab_sheet(),
              pieces.lane_mark_sheet()]
    sheets += pieces.log_sheets() + pieces.carrier_sheets() + [pieces.conveyor_sheet()]
    sheets += pieces.button_sheets() + pieces.rotator_sheets()
    sheets += objects.obstacle_sheets() + objects.hole_sheets()
    sheets += [objects.particle_sheet(), objects.cloud_sprites()]
    for s in sheets:
        s.write(folder)
    save_png(objects.cloud_layer(), os.path.join(folder, 'cloud_layer.png'))
    save_png(objects.snowfall_layer(), os.path.join(folder, 'snowfall_layer.png'))
    # The hop's arc is drawn into the jump frames, so the hop player only holds the sprite still.
    write_json(os.path.join(folder, 'hop.json'), {'animations': {'jump': {
        'length': 0.32, 'loop': False,
        'tracks': [{'path': '', 'property': 'position:y', 'keys': [[0, 0], [0.32, 0]]}]}}})


def build_tiles(out):
    folder = os.path.join(out, 'tiles')
    os.makedirs(folder, exist_ok=True)
    for world in ('grass', 'beach', 'snow', 'moon'):
        tiles.build_tileset(world).write(folder)
        save_png(tiles.background(world), os.path.join(folder, 'background_%s.png' % world))


def build_ui(out):
    folder = os.path.join(out, 'ui')
    os.makedirs(folder, exist_ok=True)
    ui.build(folder)


def build_map(out):
    folder = os.path.join(out, 'map')
    os.makedirs(folder, exist_ok=True)
    world_map.build(folder)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--out', default=os.path.normpath(os.path.join(here, '..', '..', 'assets')))
    ap.add_argument('--only', choices=['sprites', 'tiles', 'ui', 'map'], action='append')
    args = ap.parse_args()
    steps = [('sprites', build_sprites), ('tiles', build_tiles), ('ui', build_ui), ('map', build_map)]
    for name, fn in steps:
        if args.only and name not in args.only:
            continue
        t = time.time()
        fn(args.out)
        print('%-8s %.1f s' % (name, time.time() - t))


if __name__ == '__main__':
    main()
