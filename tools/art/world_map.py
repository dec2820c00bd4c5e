"""World map: one 1280x720 view per world with a winding path and its portal spots, portals,
counters, world icons, the opening view with the title, and the credits and settings views."""
import math
import os
import random

from draw import (Canvas, shaded_ellipse, ellipse, outline, darken, mix, with_alpha, circle,
                  polygon, rounded_rect, rgba, shade_index, save_png, _ellipse_iter)
from font import draw_text, text_width
from palette import GRASS, BEACH, SNOW, MOON, PIECES, UI
from sheet import Sheet, write_json
from tiles import gradient
import objects
import rabbit as rabbit_mod
import ui as ui_mod

VW, VH = 1280, 720
PORTAL_COUNTS = {1: 15, 2: 12, 3: 12, 4: 11}
STATIONS = {'settings': -3520, 'credits': -2240, 'opening': -960, 'world_1': 320,
            'world_2': 1600, 'world_3': 2880, 'world_4': 4160}
# where the map's menu layer sits inside a view (kept clear of portals)
HUD = {
    'note': 'counters: top-left corner of the panel; buttons, arrows and icon: centres',
    'Carrot_counter': [24, 20], 'Star_counter': [164, 20],
    'Settings_Button': [1134, 39], 'Credits_Button': [1180, 39], 'Exit_Button': [1226, 39],
    'Worlds_List': {'Left_Button': [560, 680], 'icon': [640, 682], 'Right_Button': [720, 680]},
}


# ---------------------------------------------------------------- portal spots and path

def portal_spots(world):
    """Serpentine rows across the view, jittered so the road looks walked, not ruled."""
    n = PORTAL_COUNTS[world]
    rng = random.Random(50 + world)
    per_row = 5 if n == 15 else 4
    rows = (n + per_row - 1) // per_row
    ys = [200, 370, 540] if rows == 3 else [180, 330, 480, 610][:rows]
    spots = []
    for i in range(n):
        r, k = divmod(i, per_row)
        in_row = min(per_row, n - r * per_row)
        xs = [int(190 + (900 * j / (per_row - 1))) for j in range(per_row)]
        if in_row < per_row:
            xs = xs[:in_row]
        x = xs[k] if r % 2 == 0 else xs[::-1][k] if in_row == per_row else list(reversed(xs))[k]
        y = ys[r] + int(22 * math.sin(k * 1.7 + world)) + rng.randint(-8, 8)
        x += rng.randint(-18, 18)
        spots.append((x, y))
    return spots


def _catmull(points, steps=24):
    out = []
    pts = [points[0]] + points + [points[-1]]
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for s in range(steps):
            t = s / steps
            t2, t3 = t * t, t * t * t
            x = 0.5 * ((2 * p1[0]) + (-p0[0] + p2[0]) * t + (2 * p0[0] - 5 * p1[0] + 4 * p2[0] - p3[0]) * t2 +
                       (-p0[0] + 3 * p1[0] - 3 * p2[0] + p3[0]) * t3)
            y = 0.5 * ((2 * p1[1]) + (-p0[1] + p2[1]) * t + (2 * p0[1] - 5 * p1[1] + 4 * p2[1] - p3[1]) * t2 +
                       (-p0[1] + 3 * p1[1] - 3 * p2[1] + p3[1]) * t3)
            out.append((x, y))
    out.append(points[-1])
    return out


def _disc(r):
    return [(dx, dy) for dy in range(-r, r + 1) for dx in range(-r, r + 1) if dx * dx + dy * dy <= r * r]


def draw_path(cv, spots, edge, fill, dots, r=11):
    """A road through the spots: a darker edge, a lighter middle, and stepping dots."""
    first, last = spots[0], spots[-1]
    pts = [(-40, first[1] + 30)] + spots + [(VW + 40, last[1] + 20)]
    curve = _catmull(pts)
    # resample evenly
    even = [curve[0]]
    acc = 0.0
    for a, b in zip(curve, curve[1:]):
        d = math.hypot(b[0] - a[0], b[1] - a[1])
        acc += d
        while acc >= 3.0:
            acc -= 3.0
            t = 1 - acc / d if d else 0
            even.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    W, H = cv.w, cv.h
    for disc, col in ((_disc(r + 2), edge), (_disc(r), fill)):
        for (x, y) in even:
            xi, yi = int(x), int(y)
            for dx, dy in disc:
                px, py = xi + dx, yi + dy
                if 0 <= px < W and 0 <= py < H:
                    cv.px[py * W + px] = col
    for i, (x, y) in enumerate(even):
        if i % 6 == 0:
            for dx, dy in _disc(2):
                cv.set(int(x) + dx, int(y) + dy + 1, dots)


# ---------------------------------------------------------------- scenery sprites

def tree(kind, rng):
    cv = Canvas(40, 48)
    if kind == 'oak':
        cv.rect(18, 30, 5, 12, PIECES['wood'][1])
        cv.rect(18, 30, 2, 12, PIECES['wood'][2])
        leaf = PIECES['leaf']
        for (x, y, r) in ((13, 22, 9), (27, 22, 9), (20, 14, 11), (20, 25, 8)):
            shaded_ellipse(cv, x, y, r, r * 0.9, leaf)
        for _ in range(3):
            cv.set(rng.randint(10, 30), rng.randint(10, 26), rgba('#e04a50'))
    elif kind == 'palm':
        w = PIECES['wood']
        for k in range(18):
            x = 20 + int(3 * math.sin(k / 6))
            cv.rect(x - 2, 44 - k * 2, 4, 2, w[2] if k % 2 else w[1])
        leaf = PIECES['leaf']
        for a in (-2.6, -2.0, -1.2, -0.5, 0.2):
            for t in range(14):
                x = 21 + math.cos(a) * t
                y = 9 + math.sin(a) * t * 0.6 + (t * t) * 0.06
                circle(cv, x, y, 1.8 - t * 0.08, leaf[2] if t < 6 else leaf[1])
        for (x, y) in ((19, 11), (23, 11)):
            shaded_ellipse(cv, x, y, 2, 2, PIECES['wood'])
    elif kind == 'pine':
        pn = SNOW['pine']
        cv.rect(18, 38, 4, 8, SNOW['bark'][1])
        for i, (y, w) in enumerate(((38, 14), (28, 11), (18, 8))):
            polygon(cv, [(20 - w, y), (20 + w, y), (20, y - 16)], pn[1])
            polygon(cv, [(20 - w, y), (20, y), (20, y - 16)], pn[2])
            for x in range(20 - w + 2, 20 + w - 1):
                if (x + i) % 3:
                    cv.set(x, y - 1, PIECES['snow'][2])
    elif kind == 'rock':
        shaded_ellipse(cv, 20, 38, 12, 8, MOON['rock'])
        shaded_ellipse(cv, 14, 34, 6, 5, MOON['rock'], bias=0.05)
    outline(cv)
    f = Canvas(40, 48)
    ellipse(f, 20, 44, 12, 3, (30, 20, 40, 70))
    f.blit(cv, 0, 0)
    return f


def _texture(cv, base, light, dark, seed, density=0.08):
    rng = random.Random(seed)
    W = cv.w
    for y in range(cv.h):
        for x in range(W):
            h = ((x * 374761393 + y * 668265263 + seed * 2147483647) ^ (x * y)) & 0xffff
            v = h / 65536.0
            if v < density:
                cv.px[y * W + x] = light
            elif v > 1 - density * 0.7:
                cv.px[y * W + x] = dark
            else:
                cv.px[y * W + x] = base


def _blobs(cv, rng, n, tones, rx=(30, 90), squash=0.55, alpha_fn=None):
    for _ in range(n):
        cx, cy = rng.uniform(0, VW), rng.uniform(0, VH)
        r = rng.uniform(*rx)
        for x, y, u, v, sx, sy in _ellipse_iter(cx, cy, r, r * squash):
            if 0 <= x < VW and 0 <= y < VH:
                cv.px[y * VW + x] = tones[shade_index(sx, sy)] if alpha_fn is None else alpha_fn(cv.px[y * VW + x])


def _flowers(cv, rng, patches):
    """Little patches of meadow flowers: a few petals around a bright centre."""
    colours = (GRASS['flower'][0], GRASS['flower'][1], GRASS['flower'][2], GRASS['flower'][3])
    for _ in range(patches):
        cx, cy = rng.uniform(20, VW - 20), rng.uniform(90, VH - 20)
        col = rng.choice(colours)
        for _ in range(rng.randint(5, 9)):
            x, y = int(cx + rng.uniform(-26, 26)), int(cy + rng.uniform(-14, 14))
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                cv.set(x + dx, y + dy, col)
            cv.set(x, y, GRASS['flower'][1] if col != GRASS['flower'][1] else (255, 255, 255, 255))
            cv.set(x, y + 2, GRASS['ground'][0])


def _keep_clear(x, y, spots, hud=True):
    if any(math.hypot(x - sx, y - sy) < 70 for sx, sy in spots):
        return False
    if hud and (y < 90 or (y > 620 and 480 < x < 800)):
        return False
    return True


def world_background(world):
    rng = random.Random(60 + world)
    cv = Canvas(VW, VH)
    spots = portal_spots(world)
    if world == 1:
        g = GRASS['ground']
        _texture(cv, g[1], g[2], g[0], 1)
        _blobs(cv, rng, 16, (g[1], g[2], g[2], g[3]), alpha_fn=lambda p: mix(p, g[2], 0.5))
        _flowers(cv, rng, 26)
        # a pond
        w = BEACH['water']
        for x, y, u, v, sx, sy in _ellipse_iter(1150, 640, 130, 70):
            if 0 <= x < VW and 0 <= y < VH:
                cv.px[y * VW + x] = w[2] if u * u + v * v > 0.8 else w[1]
        import pieces as pieces_mod
        for (px, py) in ((1100, 620), (1180, 655), (1215, 600)):
            cv.blit(pieces_mod.lily_frame(0), px - 16, py - 16)
        draw_path(cv, spots, GRASS['earth'][1], GRASS['earth'][2], GRASS['earth'][3])
        kinds = ['oak']
    elif world == 2:
        s = BEACH['ground']
        _texture(cv, s[1], s[2], s[0], 2)
        w = BEACH['water']
        for y in range(VH):
            for x in range(VW):
                edge = 95 + 14 * math.sin(x * 0.012) + 6 * math.sin(x * 0.05)
                low = VH - 90 + 12 * math.sin(x * 0.01 + 2)
                if y < edge - 8 or y > low + 8:
                    c = w[1] if (x * 7 + y * 3) % 29 else w[3]
                    cv.px[y * VW + x] = c
                elif y < edge or y > low:
                    cv.px[y * VW + x] = BEACH['foam'][2] if (x // 3 + y) % 4 else BEACH['foam'][1]
        draw_path(cv, spots, PIECES['wood'][0], PIECES['woodend'][1], PIECES['wood'][1])
        kinds = ['palm']
    elif world == 3:
        s = SNOW['ground']
        _texture(cv, s[2], s[3], s[1], 3, 0.05)
        _blobs(cv, rng, 14, s, alpha_fn=lambda p: mix(p, s[1], 0.35))
        ice = SNOW['ice']
        for x, y, u, v, sx, sy in _ellipse_iter(150, 640, 150, 60):
            if 0 <= x < VW and 0 <= y < VH:
                cv.px[y * VW + x] = ice[3] if (x + y * 2) % 37 < 3 else ice[1]
        draw_path(cv, spots, s[0], SNOW['cliff'][3], (255, 255, 255, 255))
        kinds = ['pine']
    else:
        m = MOON['ground']
        _texture(cv, m[1], m[2], m[0], 4, 0.06)
        for _ in range(26):
            cx, cy, r = rng.uniform(0, VW), rng.uniform(0, VH), rng.uniform(12, 48)
            if not _keep_clear(cx, cy, spots, hud=False):
                continue
            for x, y, u, v, sx, sy in _ellipse_iter(cx, cy, r, r * 0.65):
                if 0 <= x < VW and 0 <= y < VH:
                    d = u * u + v * v
                    cv.px[y * VW + x] = (m[3] if sx + sy > 0 else m[0]) if d > 0.62 else (
                        MOON['shadow'][2] if sx + sy < 0.1 else m[0])
        draw_path(cv, spots, MOON['shadow'][1], MOON['cyan'][0], MOON['cyan'][2], r=9)
        kinds = ['rock']
    # scenery, away from portals and the menu layer; drawn from back to front
    props = list(objects.OBSTACLES[('grass', 'beach', 'snow', 'moon')[world - 1]].values())
    items = []
    tries = 0
    while len(items) < 40 and tries < 600:
        tries += 1
        x, y = rng.randint(20, VW - 40), rng.randint(60, VH - 50)
        if world == 2 and (y < 130 or y > VH - 130):
            continue
        if not _keep_clear(x + 20, y + 40, spots):
            continue
        if world == 1 and math.hypot((x + 20 - 1150) / 150, (y + 44 - 640) / 90) < 1:
            continue
        if world == 3 and math.hypot((x + 20 - 150) / 170, (y + 44 - 640) / 80) < 1:
            continue
        if _near_path(x + 20, y + 40, spots):
            continue
        if any(abs(x - ix) < 30 and abs(y - iy) < 24 for ix, iy, _ in items):
            continue
        if len(items) < 26:
            items.append((x, y, tree(kinds[0], rng)))
        else:
            fn = props[len(items) % len(props)]
            items.append((x + 4, y + 2, fn(0) if fn.__name__ == 'antenna' else fn()))
    for x, y, img in sorted(items, key=lambda it: it[1] + it[2].h):
        cv.blit(img, x, y)
    return cv, spots


def _near_path(x, y, spots):
    for a, b in zip(spots, spots[1:]):
        ax, ay = a
        bx, by = b
        dx, dy = bx - ax, by - ay
        L2 = dx * dx + dy * dy or 1
        t = max(0, min(1, ((x - ax) * dx + (y - ay) * dy) / L2))
        if math.hypot(x - (ax + dx * t), y - (ay + dy * t)) < 46:
            return True
    return False


# ---------------------------------------------------------------- portals

PW, PH = 96, 72


def portal_frame(state, k=0):
    """The portal is a small cloud; the level label is drawn on its middle by the game."""
    cv = Canvas(PW, PH)
    if state == 'closed':
        tones = (rgba('#6e6a86'), rgba('#8e8aa6'), rgba('#aaa6c0'), rgba('#c4c0d6'))
    elif state == 'gold_complete':
        tones = (rgba('#c08a20'), rgba('#f0c040'), rgba('#ffe27a'), rgba('#fff6c8'))
    elif state == 'complete':
        tones = (rgba('#d8c4a8'), rgba('#f6ead6'), rgba('#fff8ec'), rgba('#ffffff'))
    else:
        tones = (rgba('#b8c8e8'), rgba('#e0eafa'), rgba('#f6faff'), rgba('#ffffff'))
    bob = (0, 1)[k] if state != 'closed' else 0
    body = Canvas(PW, PH)
    for (x, y, r) in ((26, 40, 17), (48, 31, 22), (70, 40, 17), (37, 48, 14), (59, 48, 14)):
        shaded_ellipse(body, x, y + bob, r, r * 0.85, tones, bias=0.15)
    # flat-ish base so the label has a calm field
    ellipse(body, 48, 46 + bob, 30, 10, tones[1])
    outline(body, fixed=darken(tones[0], 0.6))
    if state == 'complete':
        # a gold rim along the bottom marks the carrot
        for x in range(18, 78):
            for y in range(PH - 1, 0, -1):
                if body.get(x, y)[3]:
                    body.set(x, y, rgba('#e0a030'))
                    break
    if state == 'gold_complete':
        for (x, y) in ((12 + k * 2, 18), (82 - k * 2, 22), (46, 6 + k)):
            body.set(x, y, (255, 255, 255, 255))
            for d in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                body.set(x + d[0], y + d[1], rgba('#ffe27a'))
    if state == 'closed':
        # a few rain streaks
        for x in (32, 46, 62):
            for t in range(3):
                body.set(x - t, 62 + t * 2 + k, rgba('#8ab0e0'))
    f = Canvas(PW, PH)
    ellipse(f, 48, 68, 28, 3.5, (30, 20, 50, 60))
    f.blit(body, 0, 0)
    return f


def star_icon(size=16):
    cv = Canvas(size, size)
    c = size / 2
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = size * 0.48 if i % 2 == 0 else size * 0.2
        pts.append((c + math.cos(a) * r, c + 0.5 + math.sin(a) * r))
    y = UI['yellow']
    polygon(cv, pts, y[1])
    polygon(cv, [pts[9], pts[0], pts[1], (c, c)], y[3])
    polygon(cv, [pts[7], pts[8], pts[9], (c, c)], y[2])
    outline(cv)
    return cv


def carrot_icon(w=14, h=22):
    cv = Canvas(w, h)
    ui_mod._carrot(cv, w / 2, h / 2 + 3, scale=0.8)
    outline(cv)
    return cv


def portal_rotator(size=116):
    """Focus highlight: a golden dashed ring with sparkles, symmetric so the spin reads as a shimmer."""
    cv = Canvas(size, size)
    c = size / 2
    col = UI['yellow']
    rx, ry = c - 8, (c - 8) * 0.78
    n = 48
    for i in range(n):
        if i % 4 >= 2:
            continue
        a = i * 2 * math.pi / n
        for dr in (0, 1):
            cv.set(int(c + math.cos(a) * (rx - dr)), int(c + math.sin(a) * (ry - dr)), col[2] if dr else col[3])
    for k in range(8):
        a = k * math.pi / 4 + math.pi / 8
        x, y = c + math.cos(a) * (rx + 3), c + math.sin(a) * (ry + 3)
        big = k % 2 == 0
        r = 3 if big else 2
        for d in range(-r, r + 1):
            cv.set(int(x) + d, int(y), col[3] if abs(d) < r else col[2])
            cv.set(int(x), int(y) + d, col[3] if abs(d) < r else col[2])
        cv.set(int(x), int(y), (255, 255, 255, 255))
    outline(cv, fixed=with_alpha(darken(col[0]), 200))
    return cv


# ---------------------------------------------------------------- counters and world icons

def counter_panel(icon):
    cv = Canvas(124, 40)
    rounded_rect(cv, 1, 2, 122, 36, 8, UI['wood'][0])
    rounded_rect(cv, 1, 1, 122, 34, 8, UI['wood'][1])
    rounded_rect(cv, 36, 6, 82, 24, 5, UI['panel'][1])
    cv.hline(40, 113, 6, UI['panel'][3])
    outline(cv)
    cv.blit(icon, 18 - icon.w // 2, 19 - icon.h // 2)
    return cv


def world_icon(kind):
    cv = Canvas(44, 44)
    badge = {'question': UI['grey'], 'grass': UI['green'], 'beach': UI['blue'],
             'snowflake': (rgba('#6a6aa8'), rgba('#8e90c8'), rgba('#b2b6e2'), rgba('#dcdcf6')),
             'moon': (rgba('#241c46'), rgba('#3a2c66'), rgba('#54438a'), rgba('#7a68b0'))}[kind]
    shaded_ellipse(cv, 22, 22, 20, 20, badge, bias=0.2)
    ic = Canvas(44, 44)
    if kind == 'question':
        draw_text(ic, '?', 13, 8, (255, 255, 255, 255), scale=3, spacing=0)
    elif kind == 'grass':
        shaded_ellipse(ic, 22, 26, 10, 8, PIECES['leaf'])
        ic.rect(21, 30, 3, 7, PIECES['wood'][1])
    elif kind == 'beach':
        shaded_ellipse(ic, 28, 14, 6, 6, UI['yellow'])
        for x in range(6, 38):
            y = 28 + int(2 * math.sin(x * 0.5))
            for yy in range(y, y + 3):
                ic.set(x, yy, BEACH['foam'][2] if yy == y else BEACH['water'][2])
        polygon(ic, [(8, 27), (18, 27), (13, 17)], BEACH['ground'][2])
    elif kind == 'snowflake':
        for k in range(6):
            a = k * math.pi / 3
            ex, ey = 22 + math.cos(a) * 13, 22 + math.sin(a) * 13
            ic.line(22, 22, ex, ey, (255, 255, 255, 255))
            for s in (-1, 1):
                mx, my = 22 + math.cos(a) * 8, 22 + math.sin(a) * 8
                ic.line(mx, my, mx + math.cos(a + s * 0.9) * 4, my + math.sin(a + s * 0.9) * 4, (255, 255, 255, 255))
    elif kind == 'moon':
        shaded_ellipse(ic, 22, 22, 12, 12, (rgba('#b0a050'), rgba('#e8d890'), rgba('#f8f0c0'), rgba('#fffbe6')))
        ellipse(ic, 28, 18, 10, 10, (0, 0, 0, 0))
        ic.set(12, 10, (255, 255, 255, 255))
        ic.set(34, 32, (255, 255, 255, 255))
    outline(ic, fixed=(40, 30, 60, 200))
    cv.blit(ic, 0, 0)
    outline(cv)
    return cv


# ---------------------------------------------------------------- title and opening

TITLE_GLYPHS = {
    'B': ["######.", "##...##", "##...##", "######.", "##...##", "##...##", "##...##", "######."],
    'u': ["##...##", "##...##", "##...##", "##...##", "##..###", ".###.##"],
    'r': ["##.###.", "####.##", "###....", "##.....", "##.....", "##....."],
    'o': [".#####.", "##...##", "##...##", "##...##", "##...##", ".#####."],
    'w': ["##...##", "##...##", "##.#.##", "##.#.##", "#######", ".##.##."],
}


def title_art():
    text = 'Burrow'
    scale = 11
    w = len(text) * 8 * scale + 16
    h = 8 * scale + 52
    cv = Canvas(w, h)
    top = 36
    grad = (PIECES['carrot'][3], PIECES['carrot'][2], PIECES['carrot'][1], PIECES['carrot'][0])

    def shade(px, py):
        t = (py - top) / (8 * scale)
        return grad[1] if t < 0.45 else grad[2] if t < 0.8 else grad[3]
    letters = Canvas(w, h)
    # bunny ears behind the B
    fur = PIECES['fur']
    for (x, a) in ((24, -0.25), (48, 0.2)):
        shaded_ellipse(letters, x + math.sin(a) * 14, top - 8, 7, 19, fur, angle=a)
        shaded_ellipse(letters, x + math.sin(a) * 14, top - 6, 3, 13, PIECES['pink'], angle=a, bias=0.3)
    x = 8
    for ch in text:
        rows = TITLE_GLYPHS[ch]
        _rounded_glyph(letters, rows, x, top + (8 - len(rows)) * scale, scale, shade)
        x += 8 * scale
    _bevel(letters, grad)
    outline(letters, fixed=rgba('#4a2030'), diagonal=True)
    outline(letters, fixed=rgba('#2a1420'))
    shadow = Canvas(w, h)
    shadow.px = [(40, 20, 40, 120) if p[3] else p for p in letters.px]
    cv.blit(shadow, 4, 5)
    cv.blit(letters, 0, 0)
    return cv


def _rounded_glyph(cv, rows, x0, y0, scale, shade):
    """Draw a bitmap glyph with big square pixels whose free outer corners are rounded."""
    r = scale * 0.55
    H, W = len(rows), len(rows[0])

    def on(x, y):
        return 0 <= x < W and 0 <= y < H and rows[y][x] == '#'
    for gy in range(H):
        for gx in range(W):
            if not on(gx, gy):
                continue
            corners = [(dx, dy) for (dx, dy) in ((-1, -1), (1, -1), (-1, 1), (1, 1))
                       if not on(gx + dx, gy) and not on(gx, gy + dy) and not on(gx + dx, gy + dy)]
            for sy in range(scale):
                for sx in range(scale):
                    skip = False
                    for (dx, dy) in corners:
                        ux = sx + 0.5 if dx < 0 else scale - sx - 0.5
                        uy = sy + 0.5 if dy < 0 else scale - sy - 0.5
                        if ux < r and uy < r and (r - ux) ** 2 + (r - uy) ** 2 > r * r:
                            skip = True
                    if not skip:
                        px, py = x0 + gx * scale + sx, y0 + gy * scale + sy
                        cv.set(px, py, shade(px, py))


def _bevel(cv, grad, d=3):
    """Light on the top-left edges of the letters, shade on the bottom-right ones."""
    src = list(cv.px)
    W = cv.w

    def empty(x, y):
        return not (0 <= x < W and 0 <= y < cv.h) or src[y * W + x][3] == 0 or src[y * W + x] in (
            PIECES['fur'] + PIECES['pink'])
    for y in range(cv.h):
        for x in range(W):
            p = src[y * W + x]
            if p[3] == 0 or p in PIECES['fur'] or p in PIECES['pink']:
                continue
            if any(empty(x, y - k) for k in range(1, d)) or any(empty(x - k, y) for k in range(1, d - 1)):
                cv.px[y * W + x] = grad[0]
            elif any(empty(x, y + k) for k in range(1, d)) or any(empty(x + k, y) for k in range(1, d - 1)):
                cv.px[y * W + x] = darken(grad[3], 0.8, (0, 0, 0))


def opening_background():
    cv = Canvas(VW, VH)
    sk = GRASS['sky']
    gradient(cv, [rgba('#f6c89a'), sk[3], sk[2], sk[1]][::-1], 0, 460)
    # sun low on the left
    for x, y, u, v, *_ in _ellipse_iter(260, 300, 90, 90):
        d = u * u + v * v
        cv.px[y * VW + x] = rgba('#fff0c0') if d < 0.5 else mix(cv.px[y * VW + x], rgba('#ffe0a0'), 0.6)
    rng = random.Random(8)
    placed = 0
    while placed < 7:
        x, y = rng.randint(0, VW - 160), rng.randint(30, 300)
        w, h = rng.randint(100, 180), rng.randint(30, 46)
        # keep the sky behind the title clear
        if x + w > 340 and x < 940 and y + h > 90 and y < 270:
            continue
        objects.cloud_shape(cv, x, y, w, h, rng)
        placed += 1
    g = GRASS['ground']
    for layer, (base, amp, col) in enumerate(((430, 30, mix(sk[2], g[1], 0.45)), (480, 24, mix(sk[2], g[1], 0.75)),
                                               (540, 16, g[1]))):
        for x in range(VW):
            h = base + amp * math.sin(x * 0.006 + layer * 1.3) + amp * 0.4 * math.sin(x * 0.021)
            for y in range(int(h), VH):
                cv.px[y * VW + x] = col
    # the burrow mound in the middle, where the intro plays
    for x, y, u, v, sx, sy in _ellipse_iter(640, 600, 260, 90):
        if 0 <= y < VH:
            cv.px[y * VW + x] = g[shade_index(sx, sy, 0.1)]
    for _ in range(500):
        x, y = rng.randint(0, VW - 1), rng.randint(545, VH - 1)
        cv.set(x, y, g[rng.choice((0, 2, 3))])
    return cv


INTRO_SCALE = 3
INTRO_FPS = 12  # "default" and "backwards" each last 10 frames: under a second
IW, IH = 48 * INTRO_SCALE, 40 * INTRO_SCALE


def intro_frames():
    """A rabbit peeks out of its burrow, looks left and right; "backwards" plays it in reverse.
    Drawn at 3x pixels: it is the hero shot of the opening view."""
    K = INTRO_SCALE
    hole = objects.hole_frame('grass', False).scaled(K)
    frames = []
    # (facing, how deep the rabbit still is, in 1x pixels)
    # Short on purpose: the opening's own pauses already hold the player for almost 5 s.
    seq = [(None, 0), ('down', 12), ('down', 6), ('down', 2), ('down', 0),
           ('left', 0), ('left', 0), ('right', 0), ('right', 0), ('down', 0)]
    for i, (facing, depth) in enumerate(seq):
        cv = Canvas(IW, IH)
        cv.blit(hole, IW // 2 - 16 * K, IH - 32 * K)
        if facing:
            pose = rabbit_mod.Pose(ears='perk' if i in (4, 9) else 'up',
                                   eyes='happy' if i >= 9 else 'open', shadow=0)
            r = rabbit_mod.render(facing, pose).scaled(K)
            body = Canvas(IW, IH)
            body.blit(r, IW // 2 - 16 * K, IH - 48 * K + depth * K)
            # hide what is still inside the hole
            lip = IH - 15 * K
            for y in range(lip, IH):
                for x in range(IW):
                    body.set(x, y, (0, 0, 0, 0))
            cv.blit(body, 0, 0)
        frames.append(cv)
    return frames


# ---------------------------------------------------------------- credits and settings

def _panel(cv, x, y, w, h):
    rounded_rect(cv, x, y + 6, w, h, 18, (40, 24, 40, 90))
    rounded_rect(cv, x, y, w, h, 18, UI['wood'][0])
    rounded_rect(cv, x + 4, y + 4, w - 8, h - 8, 15, UI['wood'][1])
    rounded_rect(cv, x + 14, y + 14, w - 28, h - 28, 10, UI['panel'][1])
    rounded_rect(cv, x + 14, y + 14, w - 28, 24, 10, UI['panel'][2])
    for xx in range(x + 24, x + w - 24):
        cv.set(xx, y + 4, UI['wood'][2])
        cv.set(xx, y + 15, UI['panel'][3])


def _ribbon(cv, text, cx, y):
    w = text_width(text, 3) + 60
    x = cx - w // 2
    red = UI['red']
    polygon(cv, [(x - 20, y + 8), (x + 10, y + 8), (x + 10, y + 40), (x - 20, y + 40), (x - 8, y + 24)], red[0])
    polygon(cv, [(x + w + 20, y + 8), (x + w - 10, y + 8), (x + w - 10, y + 40), (x + w + 20, y + 40),
                 (x + w + 8, y + 24)], red[0])
    rounded_rect(cv, x, y, w, 40, 6, red[1])
    cv.hline(x + 6, x + w - 7, y + 2, red[3])
    draw_text(cv, text, cx - text_width(text, 3) // 2, y + 10, (255, 246, 226, 255), 3)


def _soft_bg(world_seed):
    cv = Canvas(VW, VH)
    sk = GRASS['sky']
    gradient(cv, [sk[1], sk[2], sk[3], rgba('#f6e6c6')])
    rng = random.Random(world_seed)
    for _ in range(9):
        objects.cloud_shape(cv, rng.randint(-40, VW - 100), rng.randint(10, VH - 80), rng.randint(110, 220),
                            rng.randint(34, 56), rng)
    return cv


CREDITS_PANEL = [260, 90, 760, 540]


def credits_background():
    cv = _soft_bg(21)
    x, y, w, h = CREDITS_PANEL
    # a strip of meadow along the bottom where the cast stands
    g = GRASS['ground']
    for yy in range(652, VH):
        for xx in range(VW):
            top = 652 + int(3 * math.sin(xx * 0.05))
            if yy >= top:
                cv.px[yy * VW + xx] = g[3] if yy == top else (g[2] if yy < top + 3 else g[1])
    _panel(cv, x, y, w, h)
    _ribbon(cv, 'CREDITS', VW // 2, y - 20)
    # little carrots in the corners of the panel
    for (cx, cy) in ((x + 40, y + h - 46), (x + w - 40, y + h - 46)):
        c = carrot_icon(16, 26)
        cv.blit(c, cx - 8, cy - 13)
    # the cast, at double size
    import pieces as pieces_mod
    cast = [rabbit_mod.render('right', rabbit_mod.Pose()),
            rabbit_mod.render('down', rabbit_mod.Pose(eyes='happy'), 'snow'),
            pieces_mod.crab_frame('down', 0.4),
            rabbit_mod.render('down', rabbit_mod.Pose(ears='perk'), 'moon'),
            rabbit_mod.render('left', rabbit_mod.Pose()),
            rabbit_mod.render_rig('left', rabbit_mod.Pose(), pieces_mod._squirrel, shadow_rx=7.5)]
    xs = [150, 250, 1000, 1090, 1180, 60]
    for img, cx in zip(cast, xs):
        big = img.scaled(2)
        cv.blit(big, cx - 32, 712 - 88)
    return cv


SETTINGS_ROWS = [('FULLSCREEN', 'fullscreen', ['ON', 'OFF']), ('MUSIC', 'music', ['', '', '', '', '']),
                 ('SOUND', 'sfx', ['', '', '', '', '']), ('DIFFICULTY', 'difficulty', ['HARD', 'MEDIUM', 'EASY'])]
SETTINGS_PANEL = [200, 70, 880, 580]


def settings_layout():
    """Centres of the 15 option buttons inside the settings view, by node path."""
    x0 = 560
    names = {'fullscreen': ['on/on_hole', 'off/off_hole'],
             'music': ['m_volume/m', 'm_volume/m2', 'm_volume/m3', 'm_volume/m4', 'm_volume/m5'],
             'sfx': ['sfx_volume/sfx', 'sfx_volume/sfx2', 'sfx_volume/sfx3', 'sfx_volume/sfx4', 'sfx_volume/sfx5'],
             'difficulty': ['difficulty/d1', 'difficulty/d2', 'difficulty/d3']}
    out = {}
    for r, (_, key, labels) in enumerate(SETTINGS_ROWS):
        y = 190 + r * 120
        step = 96 if len(labels) == 5 else 150
        for i, node in enumerate(names[key]):
            out[node] = [x0 + i * step, y]
    return out


def _row_icon(cv, key, x, y):
    ink = UI['ink']
    ic = Canvas(48, 40)
    if key == 'fullscreen':
        rounded_rect(ic, 4, 4, 40, 26, 3, UI['grey'][1])
        ic.rect(8, 8, 32, 18, UI['blue'][2])
        ic.rect(8, 8, 32, 4, UI['blue'][3])
        ic.rect(20, 30, 8, 5, UI['grey'][1])
        ic.rect(14, 35, 20, 3, UI['grey'][1])
    elif key == 'music':
        c = UI['blue']
        ic.rect(18, 6, 3, 22, c[1])
        ic.rect(32, 4, 3, 22, c[1])
        polygon(ic, [(18, 6), (35, 2), (35, 8), (18, 12)], c[1])
        shaded_ellipse(ic, 15, 29, 5, 4, c)
        shaded_ellipse(ic, 29, 27, 5, 4, c)
    elif key == 'sfx':
        c = UI['grey']
        polygon(ic, [(8, 14), (16, 14), (26, 6), (26, 34), (16, 26), (8, 26)], c[1])
        for r in (6, 11):
            for a in range(-40, 41, 4):
                t = math.radians(a)
                ic.set(int(28 + math.cos(t) * r), int(20 + math.sin(t) * r), UI['yellow'][1])
    else:
        # three carrots, one for each step of help
        for i in range(3):
            ui_mod._carrot(ic, 12 + i * 12, 22, scale=0.7)
    outline(ic)
    cv.blit(ic, x, y)


def settings_background():
    cv = _soft_bg(22)
    x, y, w, h = SETTINGS_PANEL
    _panel(cv, x, y, w, h)
    _ribbon(cv, 'SETTINGS', VW // 2, y - 20)
    lay = settings_layout()
    ink = UI['ink'][1]
    for r, (title, key, labels) in enumerate(SETTINGS_ROWS):
        ry = 190 + r * 120
        _row_icon(cv, key, 250, ry - 22)
        draw_text(cv, title, 310, ry - 7, ink, 2)
        # a groove under the row's holes
        first = [v for k, v in lay.items()][0]
        nodes = [v for k, v in lay.items() if _row_of(k) == key]
        rounded_rect(cv, nodes[0][0] - 30, ry + 22, nodes[-1][0] - nodes[0][0] + 60, 4, 2, UI['panel'][0])
        for (nx, ny), lab in zip(nodes, labels):
            if lab:
                draw_text(cv, lab, nx - text_width(lab, 2) // 2, ny + 30, UI['ink'][2], 2)
        if key in ('music', 'sfx'):
            draw_text(cv, 'OFF', nodes[0][0] - text_width('OFF', 2) // 2, ny + 30, UI['ink'][2], 2)
            draw_text(cv, 'MAX', nodes[-1][0] - text_width('MAX', 2) // 2, ny + 30, UI['ink'][2], 2)
    return cv


def _row_of(node):
    if node.startswith('on/') or node.startswith('off/'):
        return 'fullscreen'
    if node.startswith('m_volume'):
        return 'music'
    if node.startswith('sfx_volume'):
        return 'sfx'
    return 'difficulty'


# ---------------------------------------------------------------- build

def build(folder):
    worlds = {}
    for w in (1, 2, 3, 4):
        cv, spots = world_background(w)
        save_png(cv, os.path.join(folder, 'background_world_%d.png' % w))
        worlds[str(w)] = {
            'background': 'background_world_%d.png' % w,
            'station_x': STATIONS['world_%d' % w],
            'portals': [list(p) for p in spots],
        }
    write_json(os.path.join(folder, 'portals.json'), {
        'view_size': [VW, VH],
        'note': 'portal centres are local to their world view (0..1280, 0..720)',
        'stations': STATIONS,
        'worlds': worlds,
        'hud': HUD,
        'portal_children': {'label_centre': [0, 4], 'lock': [0, 26], 'star': [32, -22], 'carrot': [-40, 10],
                            'Rotator': [0, 0]},
    })
    sh = Sheet('portal', PW, PH, (PW // 2, PH // 2), columns=4)
    for state in ('open', 'closed', 'complete', 'gold_complete'):
        sh.add(state, [portal_frame(state, 0), portal_frame(state, 1)], 2, True)
    sh.write(folder)
    save_png(ui_mod.lock_icon(16, 18), os.path.join(folder, 'portal_lock.png'))
    save_png(star_icon(20), os.path.join(folder, 'portal_star.png'))
    save_png(carrot_icon(16, 26), os.path.join(folder, 'portal_carrot.png'))
    save_png(portal_rotator(), os.path.join(folder, 'portal_rotator.png'))
    save_png(star_icon(24), os.path.join(folder, 'icon_star.png'))
    save_png(carrot_icon(16, 26), os.path.join(folder, 'icon_carrot.png'))
    save_png(counter_panel(carrot_icon(16, 26)), os.path.join(folder, 'carrot_counter.png'))
    save_png(counter_panel(star_icon(24)), os.path.join(folder, 'star_counter.png'))
    for kind in ('question', 'grass', 'beach', 'snowflake', 'moon'):
        save_png(world_icon(kind), os.path.join(folder, 'world_%s.png' % kind))
    save_png(title_art(), os.path.join(folder, 'game_name.png'))
    save_png(opening_background(), os.path.join(folder, 'opening_background.png'))
    intro = Sheet('intro', IW, IH, (IW // 2, IH), columns=6)
    fr = intro_frames()
    intro.add('default', fr, INTRO_FPS, False)
    intro.add('backwards', fr[::-1], INTRO_FPS, False)
    intro.write(folder)
    save_png(credits_background(), os.path.join(folder, 'credits_background.png'))
    save_png(settings_background(), os.path.join(folder, 'settings_background.png'))
    write_json(os.path.join(folder, 'settings_layout.json'), {
        'view_size': [VW, VH],
        'note': 'centres of the option buttons inside the settings view; Back_button_settings at back',
        'options': settings_layout(),
        'back': [1010, 600],
        'panel': SETTINGS_PANEL,
    })
    write_json(os.path.join(folder, 'credits_layout.json'), {
        'view_size': [VW, VH], 'panel': CREDITS_PANEL,
        'text_area': [CREDITS_PANEL[0] + 40, CREDITS_PANEL[1] + 60, CREDITS_PANEL[2] - 80, CREDITS_PANEL[3] - 130],
        'back': [1010, 600],
    })
