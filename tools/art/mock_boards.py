#!/usr/bin/env python3
"""Composes mock boards from the generated assets, scaled up, into /tmp/art_preview/ for a look.
Not part of the game's assets; run after generate_art.py."""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from preview import compose_board, save   # noqa: E402

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets'))
OUT = '/tmp/art_preview'

GRASS_ROWS = [
    "......................",
    "......................",
    "......dd#####dd.......",
    ".....d##########d.....",
    "....d############.....",
    "....##############d...",
    "...d######www#####....",
    "....######www#####....",
    ".....d###########d....",
    "......############....",
    "........d####dd.......",
    "......................",
    "......................",
]


def c(x, y):
    return (x * 32 + 16, y * 32 + 16)


def grass():
    p = [('hole', 'open', 0) + c(12, 6),
         ('rabbit', 'idle_right', 0) + c(7, 5), ('rabbit', 'idle_down', 0) + c(9, 7),
         ('rabbit', 'jump_up', 5) + c(14, 8), ('rabbit', 'idle_left', 0) + c(10, 7), ('rabbit', 'focus_left', 3) + c(16, 5),
         ('rabbit', 'cry_down', 1) + c(10, 9),
         ('squirell', 'idle_left', 0) + c(15, 7), ('squirell', 'idle_up', 0) + c(6, 7),
         ('obstacles_grass', 'stone', 0) + c(10, 4), ('obstacles_grass', 'bush', 0) + c(13, 4),
         ('obstacles_grass', 'stump', 0) + c(8, 8),
         ('wood_horisontal', 'default', 0) + c(10, 6), ('wood_vertical', 'default', 0) + c(17, 7),
         ('lily', 'default', 0) + c(10, 7), ('rotator', 'up', 0) + c(12, 6), ('lily', 'default', 1) + c(11, 6)]
    return compose_board(ASSETS, 'grass', GRASS_ROWS, p)


BEACH_ROWS = [
    "......................",
    "......................",
    ".....bb########.......",
    "....##########b.......",
    "....###############...",
    "...####....#######....",
    "...####....######.....",
    "...#######...####b....",
    "....########..###.....",
    "......######b.........",
    "......................",
    "......................",
    "......................",
]


def beach():
    p = [('hole_beach', 'open', 0) + c(14, 4),
         ('rabbit', 'idle_right', 0) + c(5, 5), ('rabbit', 'idle_up', 0) + c(9, 8),
         ('crab', 'idle_down', 0) + c(12, 4), ('crab', 'jump_right', 1) + c(6, 7),
         ('crab', 'idle_left', 0) + c(15, 6),
         ('swim_ring', 'default', 0) + c(9, 6), ('swim_ring', 'default', 1) + c(13, 8),
         ('obstacles_beach', 'shell', 0) + c(7, 3), ('obstacles_beach', 'sandcastle', 0) + c(11, 3),
         ('obstacles_beach', 'rock', 0) + c(16, 5)]
    return compose_board(ASSETS, 'beach', BEACH_ROWS, p)


SNOW_ROWS = [
    "......................",
    "......................",
    ".....d#########d......",
    "....##iiii#######.....",
    "....##iiii###iii#d....",
    "...d####ii###iii##....",
    "....######...#####....",
    "....#####.....####....",
    ".....d##########d.....",
    "......##########......",
    "......................",
    "......................",
    "......................",
]


def snow():
    p = [('hole_snow', 'open', 0) + c(15, 8),
         ('rabbit_snow', 'idle_right', 0) + c(5, 4), ('rabbit_snow', 'snow_idle_down', 0) + c(11, 4),
         ('rabbit_snow', 'snow_free_down', 3) + c(9, 8), ('rabbit_snow', 'idle_left', 0) + c(16, 5),
         ('squirell', 'idle_down', 0) + c(7, 7),
         ('obstacles_snow', 'snowman', 0) + c(12, 3), ('obstacles_snow', 'pine', 0) + c(6, 2),
         ('obstacles_snow', 'ice_block', 0) + c(14, 6)]
    return compose_board(ASSETS, 'snow', SNOW_ROWS, p)


MOON_ROWS = [
    "......................",
    "......................",
    ".....d##########d.....",
    "....##############....",
    "....##############d...",
    "...d###....#######....",
    "....###....#######....",
    "....##############....",
    ".....d###########.....",
    "......##########......",
    "......................",
    "......................",
    "......................",
]


def moon():
    p = [('hole_moon', 'open', 0) + c(15, 8),
         ('conveyor', 'LR', 0) + c(5, 3), ('conveyor', 'LR', 0) + c(6, 3), ('conveyor', 'LD', 0) + c(7, 3),
         ('conveyor', 'UD', 0) + c(7, 4), ('conveyor', 'UR', 0) + c(7, 5),
         ('conveyor', 'DU', 0) + c(16, 4), ('conveyor', 'RU', 0) + c(16, 5), ('conveyor', 'RL', 0) + c(17, 5),
         ('rabbit_moon', 'idle_right', 0) + c(5, 3), ('rabbit_moon', 'idle_down', 0) + c(12, 3),
         ('rabbit_moon', 'idle_up', 0) + c(9, 7), ('rabbit_moon', 'idle_left', 0) + c(13, 6),
         ('platform', 'default', 0) + c(9, 5), ('rotator_moon', 'down', 0) + c(10, 5),
         ('switch_button', 'default', 0) + c(11, 8), ('energy_button', 'pressed', 0) + c(14, 7),
         ('obstacles_moon', 'moon_rock', 0) + c(4, 4), ('obstacles_moon', 'antenna', 0) + c(14, 3),
         ('obstacles_moon', 'crystal', 0) + c(17, 8)]
    return compose_board(ASSETS, 'moon', MOON_ROWS, p)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, fn in (('grass', grass), ('beach', beach), ('snow', snow), ('moon', moon)):
        save(fn().scaled(2), os.path.join(OUT, 'board_%s.png' % name))



def map_view(world):
    import json
    from draw import read_png
    from preview import load_sheet, sheet_frame
    mdir = os.path.join(ASSETS, 'map')
    udir = os.path.join(ASSETS, 'ui')
    with open(os.path.join(mdir, 'portals.json')) as f:
        meta = json.load(f)
    cv = read_png(os.path.join(mdir, 'background_world_%d.png' % world))
    d, a = load_sheet(mdir, 'portal')
    kids = meta['portal_children']
    lock = read_png(os.path.join(mdir, 'portal_lock.png'))
    star = read_png(os.path.join(mdir, 'portal_star.png'))
    carrot = read_png(os.path.join(mdir, 'portal_carrot.png'))
    rot = read_png(os.path.join(mdir, 'portal_rotator.png'))
    from font import draw_text, text_width
    for i, (x, y) in enumerate(meta['worlds'][str(world)]['portals']):
        state = ['gold_complete', 'complete', 'complete', 'open'][i] if i < 4 else 'closed'
        if i == 3:
            cv.blit(rot, x - rot.w // 2, y - rot.h // 2)
        fr = sheet_frame(d, a, state)
        cv.blit(fr, x - d['origin'][0], y - d['origin'][1])
        lab = '%d-%d' % (world, i + 1)
        draw_text(cv, lab, x - text_width(lab, 2) // 2 + 1, y - 6 + 1, (60, 40, 70, 255), 2)
        draw_text(cv, lab, x - text_width(lab, 2) // 2, y - 6, (70, 50, 90, 255) if state != 'closed' else (240, 240, 250, 255), 2)
        if state == 'closed':
            cv.blit(lock, x + kids['lock'][0] - lock.w // 2, y + kids['lock'][1] - lock.h // 2)
        if state in ('complete', 'gold_complete'):
            cv.blit(carrot, x + kids['carrot'][0] - carrot.w // 2, y + kids['carrot'][1] - carrot.h // 2)
        if state == 'gold_complete':
            cv.blit(star, x + kids['star'][0] - star.w // 2, y + kids['star'][1] - star.h // 2)
    hud = meta['hud']
    for name, img in (('Carrot_counter', 'carrot_counter'), ('Star_counter', 'star_counter')):
        im = read_png(os.path.join(mdir, img + '.png'))
        x, y = hud[name]
        cv.blit(im, x, y)
        draw_text(cv, '12/50', x + 48, y + 12, (70, 50, 60, 255), 2)
    for name, img in (('Settings_Button', 'button_settings'), ('Credits_Button', 'button_credits'),
                      ('Exit_Button', 'button_exit')):
        im = read_png(os.path.join(udir, img + '.png'))
        x, y = hud[name]
        cv.blit(im, x - im.w // 2, y - im.h // 2)
    wl = hud['Worlds_List']
    for name, img in (('Left_Button', 'arrow_left'), ('Right_Button', 'arrow_right')):
        im = read_png(os.path.join(udir, img + '.png'))
        x, y = wl[name]
        cv.blit(im, x - im.w // 2, y - im.h // 2)
    ic = read_png(os.path.join(mdir, 'world_%s.png' % ['grass', 'beach', 'snowflake', 'moon'][world - 1]))
    cv.blit(ic, wl['icon'][0] - 22, wl['icon'][1] - 22)
    return cv


def extra_views():
    from draw import read_png
    mdir = os.path.join(ASSETS, 'map')
    op = read_png(os.path.join(mdir, 'opening_background.png'))
    t = read_png(os.path.join(mdir, 'game_name.png'))
    op.blit(t, 640 - t.w // 2, 180 - t.h // 2)
    from preview import load_sheet, sheet_frame
    d, a = load_sheet(mdir, 'intro')
    fr = sheet_frame(d, a, 'default', 6)
    op.blit(fr, 640 - fr.w // 2, 610 - fr.h)
    save(op, os.path.join(OUT, 'opening.png'))
    st = read_png(os.path.join(mdir, 'settings_background.png'))
    import json
    lay = json.load(open(os.path.join(mdir, 'settings_layout.json')))
    udir = os.path.join(ASSETS, 'ui')
    hole = read_png(os.path.join(udir, 'option_hole.png'))
    car = read_png(os.path.join(udir, 'option_carrot.png'))
    rot = read_png(os.path.join(udir, 'option_rotator.png'))
    on = {'on/on_hole', 'm_volume/m', 'm_volume/m2', 'm_volume/m3', 'sfx_volume/sfx', 'difficulty/d1'}
    for node, (x, y) in lay['options'].items():
        st.blit(hole, x - 16, y - 16)
        if node in on:
            st.blit(car, x - 16, y - 26)
        if node == 'm_volume/m4':
            st.blit(rot, x - rot.w // 2, y - rot.h // 2)
    b = read_png(os.path.join(udir, 'button_back.png'))
    st.blit(b, lay['back'][0] - b.w // 2, lay['back'][1] - b.h // 2)
    save(st, os.path.join(OUT, 'settings.png'))
    cr = read_png(os.path.join(mdir, 'credits_background.png'))
    save(cr, os.path.join(OUT, 'credits.png'))


if __name__ == '__main__' and len(sys.argv) > 1 and sys.argv[1] == 'map':
    for w in (1, 2, 3, 4):
        save(map_view(w), os.path.join(OUT, 'map_%d.png' % w))
    extra_views()


if __name__ == '__main__' and len(sys.argv) == 1:
    main()


def with_hud(board):
    from draw import read_png
    from preview import load_sheet, sheet_frame
    udir = os.path.join(ASSETS, 'ui')
    ims = {n: read_png(os.path.join(udir, n + '.png')) for n in (
        'button_home', 'button_restart', 'button_undo', 'button_undo_white', 'key_esc', 'key_r', 'key_z')}
    board.blit(ims['button_home'], 6, 6)
    board.blit(ims['key_esc'], 13, 46)
    board.blit(ims['button_restart'], 704 - 44 - 44, 6)
    board.blit(ims['key_r'], 704 - 44 - 44 + 11, 46)
    board.blit(ims['button_undo'], 704 - 44, 6)
    board.blit(ims['button_undo_white'], 704 - 44, 6)
    board.blit(ims['key_z'], 704 - 44 + 11, 46)
    d, a = load_sheet(udir, 'turn_counter')
    tc = sheet_frame(d, a, 'default')
    board.blit(tc, 6, 416 - 46)
    from font import draw_text
    draw_text(board, '12', 6 + 36, 416 - 46 + 12, (74, 46, 58, 255), 2)
    d, a = load_sheet(udir, 'move_circle')
    for k, (x, y) in enumerate(((5, 3), (5, 7), (9, 5))):
        board.blit(sheet_frame(d, a, 'default', k * 2), x * 32, y * 32)
    d, a = load_sheet(udir, 'cell_selector')
    board.blit(sheet_frame(d, a, 'default'), 7 * 32, 5 * 32)
    return board


if __name__ == '__main__' and len(sys.argv) > 1 and sys.argv[1] == 'hud':
    save(with_hud(grass()).scaled(2), os.path.join(OUT, 'board_hud.png'))
