"""Level HUD and shared UI: buttons with `white` highlights, key and pad hints, the turn
counter, cell selector, move circles, the circle wipe and the gamepad cursor."""
import math
import os

from draw import (Canvas, rounded_rect, outline, darken, circle, ring, polygon, thick_line,
                  ellipse, shaded_ellipse, save_png, rgba, png_bytes, _ellipse_iter)
from font import draw_text, text_width
from palette import UI, PIECES, GLOW
from sheet import Sheet, write_json

WOOD, PANEL, INK = UI['wood'], UI['panel'], UI['ink']
WHITE = (255, 255, 255, 255)


# ---------------------------------------------------------------- chunky buttons

def button_base(w, h, face=PANEL, rim=WOOD, r=7):
    """A raised button: wooden rim, cream face, light top edge, darker lip below."""
    cv = Canvas(w, h)
    x0, y0, bw, bh = 1, 1, w - 2, h - 2
    rounded_rect(cv, x0, y0 + 1, bw, bh - 1, r, rim[0])        # lip under the face
    rounded_rect(cv, x0, y0, bw, bh - 3, r, rim[1])
    rounded_rect(cv, x0 + 2, y0 + 2, bw - 4, bh - 7, r - 2, face[1])
    rounded_rect(cv, x0 + 2, y0 + 2, bw - 4, (bh - 7) // 2, r - 2, face[2])
    for x in range(x0 + r, x0 + bw - r):
        cv.set(x, y0, rim[2])
        cv.set(x, y0 + 2, face[3])
    outline(cv)
    return cv


def white_of(cv, icon=None):
    """The hover highlight, drawn over the button: a bright warm rim round the silhouette that
    fades inward over 3 px (gold, then the hover glow `#fff2b8`), and a light diagonal sheen across the face's upper left. Pixels of
    the icon (and its outline) stay clear, so the icon reads at full strength: lit, not faded."""
    w, h = cv.w, cv.h
    solid = [p[3] > 0 for p in cv.px]
    mark = [bool(icon and icon.px[i][3]) for i in range(w * h)]
    depth = [None] * (w * h)
    ring_now = []
    for y in range(h):
        for x in range(w):
            i = y * w + x
            if not solid[i]:
                continue
            edge = x in (0, w - 1) or y in (0, h - 1) or not all(
                solid[(y + dy) * w + x + dx] for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            if edge:
                depth[i] = 0
                ring_now.append((x, y))
    for d in (1, 2):
        nxt = []
        for x, y in ring_now:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                xx, yy = x + dx, y + dy
                j = yy * w + xx
                if 0 <= xx < w and 0 <= yy < h and solid[j] and depth[j] is None:
                    depth[j] = d
                    nxt.append((xx, yy))
        ring_now = nxt
    rim = {0: (255, 222, 96, 255), 1: GLOW[:3] + (170,), 2: (255, 250, 230, 40)}
    out = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            i = y * w + x
            if not solid[i] or mark[i]:
                continue
            d = depth[i]
            if d is not None:
                out.px[i] = rim[d]
                continue
            band = x + y
            if 16 <= band <= 22 and y < h // 2:      # the sheen: a slanted stripe of light
                out.px[i] = (255, 255, 255, 110 if 18 <= band <= 20 else 60)
            elif y < h // 2 - 3:
                out.px[i] = (255, 255, 245, 28)      # the upper face a touch brighter
    return out


def _icon_home(cv, cx, cy):
    red = UI['red']
    polygon(cv, [(cx - 10, cy - 1), (cx, cy - 10), (cx + 10, cy - 1)], red[1])
    polygon(cv, [(cx - 10, cy - 1), (cx, cy - 10), (cx, cy - 1)], red[2])
    cv.rect(cx - 7, cy - 1, 14, 10, PANEL[3])
    cv.rect(cx + 4, cy - 8, 3, 5, red[0])
    cv.rect(cx - 2, cy + 3, 4, 6, WOOD[1])
    cv.rect(cx - 6, cy + 1, 3, 3, UI['blue'][2])
    return cv


def _arc_arrow(cv, cx, cy, r, a0, a1, col, head_at_end=True):
    steps = 40
    for i in range(steps + 1):
        a = a0 + (a1 - a0) * i / steps
        circle(cv, cx + math.cos(a) * r, cy + math.sin(a) * r, 1.7, col[1])
    a = a1 if head_at_end else a0
    hx, hy = cx + math.cos(a) * r, cy + math.sin(a) * r
    # arrowhead tangent to the arc
    s = 1 if a1 > a0 else -1
    tx, ty = -math.sin(a) * s, math.cos(a) * s
    nx, ny = math.cos(a), math.sin(a)
    polygon(cv, [(hx + tx * 5, hy + ty * 5), (hx + nx * 5 - tx * 1, hy + ny * 5 - ty * 1),
                 (hx - nx * 5 - tx * 1, hy - ny * 5 - ty * 1)], col[1])


def _icon_restart(cv, cx, cy):
    g = UI['green']
    _arc_arrow(cv, cx, cy, 7.5, math.radians(-60), math.radians(230), g)


def _icon_undo(cv, cx, cy):
    b = UI['blue']
    # an arc over the top, ending in a head on the left that points back down
    _arc_arrow(cv, cx + 1, cy + 4, 8, math.radians(10), math.radians(-180), b)


def _icon_gear(cv, cx, cy):
    g = UI['grey']
    for k in range(8):
        a = k * math.pi / 4
        thick_line(cv, cx, cy, cx + math.cos(a) * 9, cy + math.sin(a) * 9, 1.8, g[1])
    circle(cv, cx, cy, 7, g[1])
    circle(cv, cx - 1, cy - 1, 5.5, g[2])
    circle(cv, cx, cy, 2.6, PANEL[1])


def _icon_credits(cv, cx, cy):
    red = UI['red']
    # a heart
    circle(cv, cx - 4, cy - 3, 4.6, red[1])
    circle(cv, cx + 4, cy - 3, 4.6, red[1])
    polygon(cv, [(cx - 9, cy - 1), (cx + 9, cy - 1), (cx, cy + 9)], red[1])
    circle(cv, cx - 5, cy - 5, 1.5, red[3])


def _icon_exit(cv, cx, cy):
    cv.rect(cx - 8, cy - 10, 11, 20, WOOD[1])
    cv.rect(cx - 6, cy - 8, 7, 17, INK[0])
    polygon(cv, [(cx - 6, cy - 8), (cx - 1, cy - 6), (cx - 1, cy + 10), (cx - 6, cy + 9)], WOOD[2])
    cv.set(cx - 2, cy + 1, UI['yellow'][2])
    r = UI['red']
    for x in range(cx + 1, cx + 8):
        cv.rect(x, cy - 1, 1, 3, r[1])
    polygon(cv, [(cx + 7, cy - 5), (cx + 12, cy + 0.5), (cx + 7, cy + 6)], r[1])


def _icon_back(cv, cx, cy):
    b = UI['blue']
    cv.rect(cx - 3, cy - 3, 12, 6, b[1])
    polygon(cv, [(cx - 11, cy), (cx - 2, cy - 9), (cx - 2, cy + 9)], b[1])
    cv.hline(cx - 3, cx + 8, cy - 3, b[2])


ICONS = {'home': _icon_home, 'restart': _icon_restart, 'undo': _icon_undo,
         'settings': _icon_gear, 'credits': _icon_credits, 'exit': _icon_exit, 'back': _icon_back}


def icon_layer(kind, size=38):
    ic = Canvas(size, size)
    ICONS[kind](ic, size // 2, size // 2 - 2)
    outline(ic)
    return ic


def icon_button(kind, size=38):
    cv = button_base(size, size)
    cv.blit(icon_layer(kind, size), 0, 0)
    return cv


# ---------------------------------------------------------------- key and pad hints

def keycap(text, w=None):
    w = w or max(16, text_width(text) + 8)
    h = 16
    k = UI['key']
    cv = Canvas(w, h)
    rounded_rect(cv, 0, 1, w, h - 1, 3, k[0])
    rounded_rect(cv, 0, 0, w, h - 3, 3, k[1])
    rounded_rect(cv, 1, 1, w - 2, h - 6, 2, k[2])
    for x in range(3, w - 3):
        cv.set(x, 1, k[3])
    if text:
        draw_text(cv, text, (w - text_width(text)) // 2, 3, INK[0])
    outline(cv)
    return cv


PAD_COLOURS = {'A': UI['green'], 'B': UI['red'], 'X': UI['blue'], 'Y': UI['yellow']}


def pad_button(letter):
    cv = Canvas(18, 18)
    col = PAD_COLOURS[letter]
    shaded_ellipse(cv, 9, 9, 8, 8, col)
    draw_text(cv, letter, 7, 6, darken(col[0]))
    draw_text(cv, letter, 7, 5, WHITE)
    outline(cv)
    return cv


def pad_pill(text, w=22):
    cv = Canvas(w, 13)
    g = UI['grey']
    rounded_rect(cv, 0, 0, w, 13, 6, g[1])
    rounded_rect(cv, 1, 1, w - 2, 6, 5, g[2])
    draw_text(cv, text, (w - text_width(text)) // 2, 3, WHITE)
    outline(cv)
    return cv


# ---------------------------------------------------------------- turn counter

COUNTER_W, COUNTER_H = 76, 40
COUNTER_LABEL = [30, 8, 40, 22]   # x, y, w, h inside the frame where the number goes


def _carrot(cv, cx, cy, wilted=False, scale=1.0):
    c = PIECES['carrot'] if not wilted else (rgba('#7a4a2a'), rgba('#a0683c'), rgba('#b8845a'), rgba('#ccA070'))
    lf = PIECES['carrot_leaf'] if not wilted else (rgba('#4a5a30'), rgba('#6a7a44'), rgba('#8a9a5a'), rgba('#aab87a'))
    # body: a tapered shape leaning right
    pts = [(cx - 5 * scale, cy - 7 * scale), (cx + 5 * scale, cy - 7 * scale), (cx + 1 * scale, cy + 10 * scale),
           (cx - 1 * scale, cy + 10 * scale)]
    polygon(cv, pts, c[1])
    polygon(cv, [(cx - 5 * scale, cy - 7 * scale), (cx - 1 * scale, cy - 7 * scale), (cx - 0.5 * scale, cy + 9 * scale)], c[2])
    for k in range(3):
        y = int(cy - 3 * scale + k * 4 * scale)
        cv.hline(int(cx - 2 * scale + k), int(cx + 2 * scale - k * 0.5), y, c[0])
    droop = 3 if wilted else 0
    for dx, h in ((-3, 6), (0, 8), (3, 6)):
        x0, y0 = cx + dx * 0.6 * scale, cy - 7 * scale
        x1, y1 = cx + dx * scale + (droop if dx >= 0 else -droop), cy - (7 + h) * scale + droop * 1.5
        thick_line(cv, x0, y0, x1, y1, 1.2 * scale, lf[1])
        cv.set(int(x1), int(y1), lf[2])


def counter_frame(lose=False, blink=0):
    cv = Canvas(COUNTER_W, COUNTER_H)
    # two planks on a post
    cv.rect(COUNTER_W // 2 - 3, 30, 6, 9, WOOD[0])
    rounded_rect(cv, 2, 3, COUNTER_W - 4, 30, 5, WOOD[1])
    cv.hline(6, COUNTER_W - 7, 17, WOOD[0])
    cv.hline(6, COUNTER_W - 7, 4, WOOD[2])
    cv.hline(6, COUNTER_W - 7, 18, WOOD[2])
    for (x, y) in ((6, 7), (COUNTER_W - 8, 7), (6, 27), (COUNTER_W - 8, 27)):
        cv.set(x, y, UI['grey'][3])
    plaque = UI['red'] if lose else PANEL
    lx, ly, lw, lh = COUNTER_LABEL
    rounded_rect(cv, lx - 2, ly - 2, lw + 4, lh + 4, 4, darken(plaque[0]) if not lose else plaque[0])
    rounded_rect(cv, lx - 1, ly - 1, lw + 2, lh + 2, 3, plaque[1] if not (lose and blink) else plaque[2])
    cv.hline(lx + 2, lx + lw - 3, ly - 1, plaque[3])
    outline(cv)
    ic = Canvas(COUNTER_W, COUNTER_H)
    _carrot(ic, 15, 20, wilted=lose)
    outline(ic)
    cv.blit(ic, 0, 0)
    return cv


# ---------------------------------------------------------------- selector, circles, wipe

def selector_frame(inset):
    cv = Canvas(32, 32)
    a = 7
    lo, hi = 1 + inset, 30 - inset
    for (x, y, dx, dy) in ((lo, lo, 1, 1), (hi, lo, -1, 1), (lo, hi, 1, -1), (hi, hi, -1, -1)):
        for k in range(a):
            for t in range(2):
                cv.set(x + dx * k, y + dy * t, WHITE)
                cv.set(x + dx * t, y + dy * k, WHITE)
    outline(cv, fixed=(60, 50, 70, 200))
    return cv


# The move circle lies over every surface a rabbit can land on: grass, sand, water, logs, lily
# pads and a swim ring's red and white bands. No colour of its own stands out on all of them,
# so it is a gold band between two plum outlines, with a gold dot in the middle: the plum
# edges part it from pale sand and white, the gold from green, blue, brown and red. It sits
# inside a swim ring's band (radius 7 to 9 against the ring's 11) so the two never line up.
MOVE_GOLD = UI['yellow']
MOVE_EDGE = INK[1]


def move_circle_frame(k, n=6):
    cv = Canvas(32, 32)
    ph = math.sin(k / n * 2 * math.pi)
    r = 8.0 + ph        # the gentle pulse: the band breathes a pixel in and out
    ring(cv, 16, 16, r + 2.5, r - 2.5, MOVE_EDGE)
    ring(cv, 16, 16, r + 1.5, r - 1.5, MOVE_GOLD[2])
    # light from the top left: the band's upper left catches it, its lower right is in shade
    for x, y, u, v, *_ in _ellipse_iter(16, 16, r + 1.5, r + 1.5):
        d = math.hypot(x + 0.5 - 16, y + 0.5 - 16)
        if r - 1.5 <= d <= r + 1.5:
            lit = (x + 0.5 - 16) + (y + 0.5 - 16)
            if lit < -r * 0.9:
                cv.set(x, y, MOVE_GOLD[3])
            elif lit > r * 0.9:
                cv.set(x, y, MOVE_GOLD[1])
    # the dot: the cell's centre, plain to see inside a ring's hole and on open water
    circle(cv, 16, 16, 3.2, MOVE_EDGE)
    circle(cv, 16, 16, 2.2, MOVE_GOLD[2])
    cv.set(15, 15, MOVE_GOLD[3])
    return cv


def wipe_sheet(folder, name, vw, vh, frames=12, open_s=None, close_s=None):
    """Circle iris frames: frame 0 fully open (transparent) .. last fully closed.
    `open_s`/`close_s` stretch the two animations to a length in seconds (else 15 fps)."""
    col = UI['wipe']
    body = bytes(col[1])
    rim = bytes(col[3])
    clear = b'\x00\x00\x00\x00'
    rmax = math.hypot(vw, vh) / 2 + 4
    radii = []
    for i in range(frames + 1):
        t = i / frames
        e = t * t * (3 - 2 * t)
        radii.append(rmax * (1 - e))
    cols = 4
    rows = (len(radii) + cols - 1) // cols
    W, H = cols * vw, rows * vh
    cx, cy = vw / 2, vh / 2
    out_rows = []
    blank = clear * vw
    for ry in range(rows):
        for y in range(vh):
            dy = y + 0.5 - cy
            parts = []
            for rc in range(cols):
                i = ry * cols + rc
                if i >= len(radii):
                    parts.append(blank)
                    continue
                r = radii[i]
                if i == 0:
                    parts.append(blank)
                    continue

                def span(rad):
                    if rad <= abs(dy):
                        return None
                    half = math.sqrt(rad * rad - dy * dy)
                    a = max(0, int(math.ceil(cx - half - 0.5)))
                    b = min(vw, int(math.floor(cx + half - 0.5)) + 1)
                    return (a, b) if b > a else None
                inner = span(r)
                # the closed frame is solid: no rim left at the centre
                outer = span(r + 2.5) if r > 0.5 else None
                row = bytearray(body * vw)
                if outer:
                    row[outer[0] * 4:outer[1] * 4] = rim * (outer[1] - outer[0])
                if inner:
                    row[inner[0] * 4:inner[1] * 4] = clear * (inner[1] - inner[0])
                parts.append(bytes(row))
            out_rows.append(b''.join(parts))
    with open(os.path.join(folder, name + '.png'), 'wb') as f:
        f.write(png_bytes(W, H, out_rows))
    n = len(radii)
    open_fps = round(n / open_s, 4) if open_s else 15
    close_fps = round(n / close_s, 4) if close_s else 15
    write_json(os.path.join(folder, name + '.json'), {
        'texture': name + '.png', 'frame_width': vw, 'frame_height': vh, 'origin': [0, 0],
        'animations': {
            'close': {'frames': list(range(n)), 'fps': close_fps, 'loop': False},
            'open': {'frames': list(range(n - 1, -1, -1)), 'fps': open_fps, 'loop': False},
            'RESET': {'frames': [0], 'fps': 1, 'loop': False},
        }})


# ---------------------------------------------------------------- cursor

CURSOR = [
    "X...........",
    "XX..........",
    "XOX.........",
    "XOOX........",
    "XOOOX.......",
    "XOOOOX......",
    "XOOOOOX.....",
    "XOOOOOOX....",
    "XOOOOOOOX...",
    "XOOOOOOOOX..",
    "XOOOOOXXXXX.",
    "XOOXOOX.....",
    "XOX.XOOX....",
    "XX..XOOX....",
    "X....XOOX...",
    ".....XXXX...",
]


def cursor_frame(pressed):
    cv = Canvas(16, 16)
    fill = PANEL[3] if not pressed else UI['yellow'][2]
    edge = INK[0]
    for y, row in enumerate(CURSOR):
        for x, ch in enumerate(row):
            if ch == 'X':
                cv.set(x + 1, y, edge)
            elif ch == 'O':
                cv.set(x + 1, y, fill if (x + y) % 7 else PANEL[2])
    # carrot-orange tip so the hot spot reads
    cv.set(2, 2, PIECES['carrot'][1])
    cv.set(2, 3, PIECES['carrot'][2])
    return cv


def lock_icon(w=12, h=14):
    cv = Canvas(w, h)
    g = UI['yellow']
    ring(cv, w / 2, 5, 4.2, 2.4, UI['grey'][2])
    cv.rect(0 + 1, 5, w - 2, h - 6, g[1])
    cv.hline(1, w - 2, 5, g[3])
    cv.rect(w // 2 - 1, 8, 2, 3, INK[0])
    outline(cv)
    return cv


def arrow_button(direction):
    """World-switch arrow; drawn light so the map's tints (hover pink, locked blue) show."""
    cv = Canvas(34, 42)
    pts = [(4, 13), (17, 13), (17, 4), (31, 21), (17, 38), (17, 29), (4, 29)]
    polygon(cv, [(x, y + 1) for x, y in pts], (196, 190, 210, 255))
    polygon(cv, pts, (246, 244, 250, 255))
    polygon(cv, [(5, 14), (17, 14), (17, 6), (20, 10), (20, 17), (5, 17)], WHITE)
    outline(cv, fixed=(70, 60, 90, 255))
    return cv if direction == 'right' else cv.flip_h()


# ---------------------------------------------------------------- settings marks

def option_hole():
    cv = Canvas(32, 32)
    e = UI['wood']
    ellipse(cv, 16, 18, 12, 8, e[2])
    ellipse(cv, 16, 17, 12, 7.5, e[3])
    ellipse(cv, 16, 18, 9, 5.5, INK[0])
    ellipse(cv, 16, 19, 8, 4, (20, 12, 18, 255))
    outline(cv)
    return cv


def option_carrot():
    cv = Canvas(32, 32)
    _carrot(cv, 16, 12, scale=1.0)
    outline(cv)
    return cv


def option_rotator(size=44):
    cv = Canvas(size, size)
    c = size / 2
    col = UI['yellow']
    for k in range(10):
        a0 = k * 2 * math.pi / 10
        for j in range(6):
            a = a0 + j * 0.05
            for rr in (size / 2 - 3, size / 2 - 2):
                cv.set(int(c + math.cos(a) * rr), int(c + math.sin(a) * rr), col[2] if j < 4 else col[3])
    outline(cv, fixed=darken(col[0]))
    return cv


# ---------------------------------------------------------------- window icon

def app_icon():
    """The window icon: the rabbit peeking over a round meadow badge (32 x 32)."""
    import rabbit
    cv = Canvas(32, 32)
    shaded_ellipse(cv, 16, 16, 15, 15, UI['green'], bias=0.2)
    r = rabbit.render('down', rabbit.Pose(ears='perk', eyes='happy', shadow=0))
    face = r.crop(4, 14, 24, 32)
    # keep the rabbit inside the badge's lower part
    for y in range(face.h):
        for x in range(face.w):
            p = face.get(x, y)
            if p[3]:
                cv.set(x + 4, y + 1, p)
    outline(cv)
    return cv


# ---------------------------------------------------------------- build

def build(folder):
    for kind in ('home', 'restart', 'undo', 'settings', 'credits', 'exit', 'back'):
        b = icon_button(kind)
        save_png(b, os.path.join(folder, 'button_%s.png' % kind))
        save_png(white_of(b, icon_layer(kind)), os.path.join(folder, 'button_%s_white.png' % kind))
    for txt, name in (('', 'key_blank'), ('R', 'key_r'), ('Z', 'key_z'), ('ESC', 'key_esc')):
        save_png(keycap(txt), os.path.join(folder, name + '.png'))
    for letter in 'ABXY':
        save_png(pad_button(letter), os.path.join(folder, 'pad_%s.png' % letter.lower()))
    for txt, name in (('LB', 'pad_lb'), ('RB', 'pad_rb'), ('-', 'pad_back'), ('=', 'pad_start')):
        t = txt if txt != '=' else ''
        cv = pad_pill(t)
        if txt == '=':
            for y in (4, 6, 8):
                cv.hline(8, 13, y, WHITE)
        save_png(cv, os.path.join(folder, name + '.png'))
    tc = Sheet('turn_counter', COUNTER_W, COUNTER_H, (0, 0))
    tc.add('default', [counter_frame()], 1, True)
    tc.add('lose', [counter_frame(True, 0), counter_frame(True, 1)], 2, True)
    tc.write(folder)
    sel = Sheet('cell_selector', 32, 32, (16, 16))
    sel.add('default', [selector_frame(0), selector_frame(0), selector_frame(1)], 3, True)
    sel.write(folder)
    save_png(selector_frame(0), os.path.join(folder, 'cell_selector_still.png'))
    mc = Sheet('move_circle', 32, 32, (16, 16))
    mc.add('default', [move_circle_frame(k) for k in range(6)], 8, True)
    mc.write(folder)
    # The level reveals the board over the 1.5 s before input opens, and the win's close
    # must cover it within the 1 s it waits: 19 frames, open 1.5 s, close 0.95 s.
    wipe_sheet(folder, 'white_circle', 704, 416, frames=18, open_s=1.5, close_s=0.95)
    wipe_sheet(folder, 'white_circle_map', 1280, 720)
    cur = Sheet('cursor', 16, 16, (2, 1))
    cur.add('default', [cursor_frame(False)], 1, False)
    cur.add('pressed', [cursor_frame(True)], 1, False)
    cur.write(folder)
    save_png(lock_icon(), os.path.join(folder, 'lock.png'))
    save_png(arrow_button('right'), os.path.join(folder, 'arrow_right.png'))
    save_png(arrow_button('left'), os.path.join(folder, 'arrow_left.png'))
    save_png(option_hole(), os.path.join(folder, 'option_hole.png'))
    save_png(option_carrot(), os.path.join(folder, 'option_carrot.png'))
    save_png(option_rotator(), os.path.join(folder, 'option_rotator.png'))
    icon = app_icon()
    save_png(icon, os.path.join(folder, 'app_icon.png'))
    save_png(icon.scaled(2), os.path.join(folder, 'app_icon_64.png'))
