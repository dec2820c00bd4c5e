"""Preview helpers (not part of the generated assets): compose sheets onto boards, scale up."""
from draw import Canvas, save_png


def grid(frames, cols, scale=3, bg=(96, 150, 80, 255), pad=2):
    fw, fh = frames[0].w, frames[0].h
    rows = (len(frames) + cols - 1) // cols
    cv = Canvas(cols * (fw + pad) + pad, rows * (fh + pad) + pad, bg)
    for i, f in enumerate(frames):
        cv.blit(f, pad + (i % cols) * (fw + pad), pad + (i // cols) * (fh + pad))
    return cv.scaled(scale)


def save(cv, path):
    save_png(cv, path)


# ---------------------------------------------------------------- mock boards

import json
import os

from draw import read_png

LAND = set('#dih')


def load_sheet(folder, name):
    with open(os.path.join(folder, name + '.json')) as f:
        data = json.load(f)
    return data, read_png(os.path.join(folder, data['texture']))


def sheet_frame(data, atlas, anim, k=0):
    idx = data['animations'][anim]['frames'][k]
    fw, fh = data['frame_width'], data['frame_height']
    cols = atlas.w // fw
    return atlas.crop((idx % cols) * fw, (idx // cols) * fh, fw, fh)


def tile(tsdata, atlas, name, v=0):
    idxs = tsdata['tiles'][name]
    i = idxs[v % len(idxs)]
    cols = atlas.w // 32
    return atlas.crop((i % cols) * 32, (i // cols) * 32, 32, 32)


def compose_board(assets, world, rows, pieces):
    """rows: 13 strings of 22 chars; pieces: list of (sheet, anim, frame, cx, cy)."""
    tdir = os.path.join(assets, 'tiles')
    sdir = os.path.join(assets, 'sprites')
    with open(os.path.join(tdir, world + '.json')) as f:
        tsd = json.load(f)
    atlas = read_png(os.path.join(tdir, tsd['texture']))
    board = read_png(os.path.join(tdir, 'background_%s.png' % world))

    def land(x, y):
        return 0 <= x < 22 and 0 <= y < 13 and rows[y][x] in LAND

    for y in range(13):
        for x in range(22):
            ch = rows[y][x]
            if ch in LAND:
                mask = ((not land(x, y - 1)) * 1 | (not land(x + 1, y)) * 2 |
                        (not land(x, y + 1)) * 4 | (not land(x - 1, y)) * 8)
                h = (x * 73856093 ^ y * 19349663) & 0xffff
                if ch == 'd' and mask == 0:
                    t = tile(tsd, atlas, 'decor', h)
                elif ch == 'd':
                    t = tile(tsd, atlas, 'decor_edge_%d' % mask, h)
                elif mask:
                    t = tile(tsd, atlas, 'ground_edge_%d' % mask)
                else:
                    t = tile(tsd, atlas, 'ground', h)
                board.blit(t, x * 32, y * 32)
                if ch == 'i':
                    board.blit(tile(tsd, atlas, 'ice' if mask == 0 else 'ice_edge_%d' % mask, h), x * 32, y * 32)
            else:
                if world == 'grass' and ch == 'w':
                    board.blit(tile(tsd, atlas, 'water_frame_0'), x * 32, y * 32)
                    fm = (land(x, y - 1) * 1 | land(x + 1, y) * 2 | land(x, y + 1) * 4 | land(x - 1, y) * 8)
                    if fm:
                        board.blit(tile(tsd, atlas, 'foam_%d' % fm), x * 32, y * 32)
                    if land(x, y - 1):
                        cm = ((land(x - 1, y - 1) and not land(x - 1, y)) * 1 |
                              (land(x + 1, y - 1) and not land(x + 1, y)) * 2)
                        board.blit(tile(tsd, atlas, 'bank_%d' % cm), x * 32, y * 32)
                    continue
                if world == 'beach':
                    if ch == 'b':
                        board.blit(tile(tsd, atlas, 'border', x + y), x * 32, y * 32)
                    else:
                        board.blit(tile(tsd, atlas, 'water_frame_0'), x * 32, y * 32)
                    fm = (land(x, y - 1) * 1 | land(x + 1, y) * 2 | land(x, y + 1) * 4 | land(x - 1, y) * 8)
                    if fm and ch != 'b':
                        board.blit(tile(tsd, atlas, 'foam_%d' % fm), x * 32, y * 32)
                if land(x, y - 1):
                    cm = ((land(x - 1, y - 1) and not land(x - 1, y)) * 1 |
                          (land(x + 1, y - 1) and not land(x + 1, y)) * 2)
                    board.blit(tile(tsd, atlas, 'cliff_%d' % cm), x * 32, y * 32)
    for (name, anim, k, cx, cy) in sorted(pieces, key=lambda p: p[4]):
        d, a = load_sheet(sdir, name) if not name.startswith('ui/') else load_sheet(
            os.path.join(assets, 'ui'), name[3:])
        fr = sheet_frame(d, a, anim, k)
        ox, oy = d['origin']
        board.blit(fr, int(cx - ox), int(cy - oy))
    return board


def contact_sheet(paths, scale=3, bg=(70, 110, 70, 255), width=640):
    """Lay images out left to right, wrapping, for a quick look."""
    imgs = [read_png(p) for p in paths]
    x = y = 4
    rowh = 0
    placed = []
    for im in imgs:
        if x + im.w > width:
            x = 4
            y += rowh + 4
            rowh = 0
        placed.append((im, x, y))
        x += im.w + 4
        rowh = max(rowh, im.h)
    cv = Canvas(width, y + rowh + 4, bg)
    for im, px, py in placed:
        cv.blit(im, px, py)
    return cv.scaled(scale)
