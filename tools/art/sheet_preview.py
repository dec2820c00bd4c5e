#!/usr/bin/env python3
"""Lays out a sprite sheet's animations, one row each, scaled up, into /tmp/art_preview/.
Not part of the game's assets; reads the committed (or a --src) sprites folder.

    python3 tools/art/sheet_preview.py crab                 # every animation of crab
    python3 tools/art/sheet_preview.py rabbit_snow snow_    # only names starting with snow_
    python3 tools/art/sheet_preview.py lily --scale 6 --bg water
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from draw import Canvas, save_png, rgba   # noqa: E402
from preview import load_sheet, sheet_frame   # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SPRITES = os.path.normpath(os.path.join(HERE, '..', '..', 'assets', 'sprites'))
OUT = '/tmp/art_preview'
BACKGROUNDS = {'grass': rgba('#62a844'), 'sand': rgba('#e2c07a'), 'snow': rgba('#eeeefa'),
               'water': rgba('#3e90c8'), 'moon': rgba('#646882')}


def lay_out(data, atlas, names, bg, pad=4):
    fw, fh = data['frame_width'], data['frame_height']
    cols = max(len(data['animations'][n]['frames']) for n in names)
    cv = Canvas(pad + cols * (fw + pad), pad + len(names) * (fh + pad), bg)
    for row, name in enumerate(names):
        for k in range(len(data['animations'][name]['frames'])):
            fr = sheet_frame(data, atlas, name, k)
            x, y = pad + k * (fw + pad), pad + row * (fh + pad)
            # the cell's outline, to judge the air around a piece
            for i in range(32):
                for (px, py) in ((x + data['origin'][0] - 16 + i, y + data['origin'][1] - 16),
                                 (x + data['origin'][0] - 16 + i, y + data['origin'][1] + 15),
                                 (x + data['origin'][0] - 16, y + data['origin'][1] - 16 + i),
                                 (x + data['origin'][0] + 15, y + data['origin'][1] - 16 + i)):
                    if i % 2 == 0:
                        cv.set(px, py, (0, 0, 0, 255))
            cv.blit(fr, x, y)
    return cv


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('sheet')
    ap.add_argument('prefix', nargs='?', default='')
    ap.add_argument('--src', default=SPRITES)
    ap.add_argument('--scale', type=int, default=3)
    ap.add_argument('--bg', choices=sorted(BACKGROUNDS), default='grass')
    ap.add_argument('--out')
    args = ap.parse_args()
    data, atlas = load_sheet(args.src, args.sheet)
    names = [n for n in data['animations'] if n.startswith(args.prefix)]
    cv = lay_out(data, atlas, names, BACKGROUNDS[args.bg]).scaled(args.scale)
    os.makedirs(OUT, exist_ok=True)
    path = args.out or os.path.join(OUT, 'sheet_%s%s.png' % (args.sheet, '_' + args.prefix if args.prefix else ''))
    save_png(cv, path)
    print(path, '\n'.join(names), sep='\n')


if __name__ == '__main__':
    main()
