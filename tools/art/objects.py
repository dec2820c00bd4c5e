"""Obstacles per world, clouds, the hole and the score particle."""
import math
import random

from draw import (Canvas, shaded_ellipse, ellipse, outline, with_alpha, polygon, rounded_rect,
                  rgba, shade_index, _ellipse_iter)
from palette import PIECES, SHADOW, GRASS, BEACH, SNOW, MOON
from sheet import Sheet

W, H = 32, 48
GX, GY = 16, 42
ORIGIN = (16, 32)


def _finish(cv, shadow=(11, 3)):
    outline(cv)
    f = Canvas(W, H)
    ellipse(f, GX, GY + 1, shadow[0], shadow[1], SHADOW)
    f.blit(cv, 0, 0)
    return f


def stone(t=None):
    cv = Canvas(W, H)
    st = GRASS['stone']
    shaded_ellipse(cv, GX, GY - 7, 10.5, 7.5, st)
    shaded_ellipse(cv, GX - 3, GY - 11, 6, 4.5, st, bias=0.08)
    cv.line(GX + 2, GY - 11, GX + 5, GY - 6, st[0])
    cv.set(GX - 6, GY - 14, st[3])
    # moss on top
    mo = GRASS['ground']
    for x in range(GX - 6, GX + 2):
        if (x * 7) % 3:
            cv.set(x, GY - 15 + (x % 2), mo[2])
    return _finish(cv)


def bush(t=None):
    cv = Canvas(W, H)
    leaf = PIECES['leaf']
    for (x, y, r) in ((-6, -6, 6), (6, -6, 6), (0, -11, 7.5), (-3, -5, 6), (4, -4, 6)):
        shaded_ellipse(cv, GX + x, GY + y, r, r * 0.9, leaf)
    for (x, y) in ((-4, -10), (3, -13), (6, -6), (-7, -5), (1, -5)):
        cv.set(GX + x, GY + y, rgba('#e0404a'))
        cv.set(GX + x, GY + y - 1, rgba('#ff9a9a'))
    return _finish(cv, (12, 3))


def stump(t=None):
    cv = Canvas(W, H)
    wood = PIECES['wood']
    wend = PIECES['woodend']
    for y in range(GY - 12, GY - 1):
        for x in range(GX - 8, GX + 9):
            v = (x + 0.5 - GX) / 8.5
            cv.set(x, y, wood[shade_index(v, 0.1)] if (x % 3) else wood[0])
    ellipse(cv, GX, GY - 2, 8.5, 2.5, wood[1])
    # roots
    for dx in (-10, 9):
        ellipse(cv, GX + dx * 0.9, GY - 2, 3, 2, wood[1])
    for x, y, u, v, *_ in _ellipse_iter(GX, GY - 12, 8.5, 3.5):
        d = math.sqrt(u * u + v * v)
        cv.set(x, y, wend[2] if int(d * 3) % 2 == 0 else wend[1])
    cv.set(GX, GY - 12, wend[0])
    return _finish(cv)


# a pale pink-sand scallop, so it never reads as the (orange) crab
SHELL_PINK = (rgba('#b8867a'), rgba('#e6b4a2'), rgba('#f6d2c0'), rgba('#fff0e4'))


def shell(t=None):
    cv = Canvas(W, H)
    co = SHELL_PINK
    # a scallop: fan of ribs
    for x, y, u, v, *_ in _ellipse_iter(GX, GY - 7, 11, 9):
        if v > 0.55:
            continue
        ang = math.atan2(v + 1.2, u)
        rib = int(ang * 7) % 2
        t = shade_index(u, v)
        cv.set(x, y, co[t] if rib else co[max(0, t - 1)])
    ellipse(cv, GX, GY - 1.5, 3.5, 2, co[0])
    return _finish(cv)


def sandcastle(t=None):
    cv = Canvas(W, H)
    sand = BEACH['ground']
    rounded_rect(cv, GX - 11, GY - 10, 22, 10, 2, sand[1])
    for x in range(GX - 11, GX + 11):
        cv.set(x, GY - 10, sand[2])
    rounded_rect(cv, GX - 5, GY - 20, 10, 11, 1, sand[1])
    for x in range(GX - 5, GX + 5):
        cv.set(x, GY - 20, sand[3])
    for bx in (GX - 11, GX - 7, GX + 3, GX + 7):
        cv.rect(bx, GY - 13, 3, 3, sand[1])
        cv.hline(bx, bx + 2, GY - 13, sand[2])
    for bx in (GX - 5, GX - 1, GX + 3):
        cv.rect(bx, GY - 23, 2, 3, sand[2])
    cv.rect(GX - 1, GY - 6, 3, 6, sand[0])
    for y in range(GY - 19, GY):
        cv.set(GX + 4, y, sand[0]) if y < GY - 10 else cv.set(GX + 10, y, sand[0])
    # flag
    cv.line(GX, GY - 24, GX, GY - 30, PIECES['wood'][0])
    polygon(cv, [(GX + 1, GY - 30), (GX + 6, GY - 28), (GX + 1, GY - 26)], BEACH['coral'][1])
    return _finish(cv, (12, 3))


def beach_rock(t=None):
    cv = Canvas(W, H)
    rk = BEACH['rock']
    shaded_ellipse(cv, GX - 2, GY - 6, 9, 6.5, rk)
    shaded_ellipse(cv, GX + 5, GY - 4, 6, 4.5, rk, bias=-0.05)
    # a little seaweed
    lf = PIECES['leaf']
    for x in (GX - 8, GX - 7, GX + 9):
        cv.set(x, GY - 2, lf[1])
        cv.set(x, GY - 3, lf[2])
    return _finish(cv)


def snowman(t=None):
    cv = Canvas(W, H)
    sn = PIECES['snow']
    shaded_ellipse(cv, GX, GY - 7, 9, 7.5, sn)
    shaded_ellipse(cv, GX, GY - 18, 6.5, 5.5, sn)
    shaded_ellipse(cv, GX, GY - 26, 5, 4.5, sn)
    cv.set(GX - 2, GY - 27, PIECES['eye'][0])
    cv.set(GX + 2, GY - 27, PIECES['eye'][0])
    cv.hline(GX, GX + 3, GY - 25, PIECES['carrot'][1])
    cv.set(GX + 4, GY - 25, PIECES['carrot'][0])
    for y in (GY - 19, GY - 16):
        cv.set(GX, y, PIECES['eye'][1])
    ellipse(cv, GX, GY - 22, 5.5, 1.6, PIECES['scarf'][1])
    cv.rect(GX + 2, GY - 21, 2, 4, PIECES['scarf'][1])
    # stick arms
    cv.line(GX - 6, GY - 18, GX - 11, GY - 22, PIECES['wood'][0])
    cv.line(GX + 6, GY - 18, GX + 11, GY - 23, PIECES['wood'][0])
    return _finish(cv)


def ice_block(t=None):
    cv = Canvas(W, H)
    ice = SNOW['ice']
    rounded_rect(cv, GX - 10, GY - 20, 20, 20, 3, ice[1])
    rounded_rect(cv, GX - 10, GY - 20, 20, 6, 3, ice[2])
    for y in range(GY - 14, GY):
        cv.set(GX + 9, y, ice[0])
    cv.line(GX - 7, GY - 12, GX - 3, GY - 4, ice[3])
    cv.line(GX - 5, GY - 13, GX - 4, GY - 11, ice[3])
    cv.line(GX + 3, GY - 10, GX + 6, GY - 6, ice[2])
    cv.rect(GX - 8, GY - 19, 2, 1, (255, 255, 255, 255))
    return _finish(cv)


def pine(t=None):
    cv = Canvas(W, H)
    pn = SNOW['pine']
    sn = PIECES['snow']
    cv.rect(GX - 2, GY - 6, 4, 6, SNOW['bark'][1])
    for i, (y, w) in enumerate(((GY - 8, 11), (GY - 16, 9), (GY - 24, 6.5))):
        polygon(cv, [(GX - w, y), (GX + w, y), (GX, y - 13)], pn[1])
        polygon(cv, [(GX - w, y), (GX - 1, y), (GX, y - 13)], pn[2])
        # snow on each tier
        for x in range(int(GX - w + 2), int(GX + w - 1)):
            if (x + i) % 4 != 0:
                cv.set(x, y - 1, sn[2])
        for dy in range(3):
            cv.set(GX, y - 13 + dy, sn[3])
    return _finish(cv, (10, 3))


def moon_rock(t=None):
    cv = Canvas(W, H)
    rk = MOON['rock']
    shaded_ellipse(cv, GX, GY - 7, 10.5, 7.5, rk)
    for (x, y, r) in ((-4, -9, 2.2), (3, -5, 1.6), (4, -11, 1.2)):
        shaded_ellipse(cv, GX + x, GY + y, r, r * 0.8, (rk[0], rk[0], rk[1], rk[1]))
    # glowing crystal chip
    cy = MOON['cyan']
    polygon(cv, [(GX + 6, GY - 10), (GX + 8, GY - 16), (GX + 10, GY - 10)], cy[2])
    cv.set(GX + 8, GY - 14, cy[3])
    return _finish(cv)


def antenna(t=0):
    """A little lattice mast with a dish and a blinking beacon."""
    cv = Canvas(W, H)
    m = PIECES['metal']
    cv.rect(GX - 6, GY - 4, 12, 4, m[1])
    cv.hline(GX - 6, GX + 5, GY - 4, m[3])
    # lattice mast: two rails with cross braces
    for y in range(GY - 30, GY - 4):
        cv.set(GX - 2, y, m[2])
        cv.set(GX + 1, y, m[0])
    for y in range(GY - 28, GY - 5, 4):
        cv.line(GX - 2, y, GX + 1, y + 3, m[1])
        cv.line(GX + 1, y, GX - 2, y + 3, m[1])
    # dish on the side, facing up-left toward the sky
    for x, y, u, v, sx, sy in _ellipse_iter(GX - 6, GY - 20, 6, 3.5, angle=-0.6):
        cv.set(x, y, m[3] if v < -0.2 else m[2] if v < 0.4 else m[1])
    cv.line(GX - 6, GY - 20, GX - 2, GY - 18, m[0])
    cv.set(GX - 8, GY - 22, m[0])
    light = MOON['amber'][3] if t == 0 else MOON['amber'][0]
    cv.rect(GX - 1, GY - 33, 2, 3, light)
    if t == 0:
        cv.set(GX - 2, GY - 32, MOON['amber'][2])
        cv.set(GX + 1, GY - 32, MOON['amber'][2])
    return _finish(cv, (8, 2.5))


def crystal(t=None):
    cv = Canvas(W, H)
    cy = MOON['cyan']
    for (x, h, w) in ((-4, 16, 3.5), (3, 22, 4), (8, 11, 3)):
        polygon(cv, [(GX + x - w, GY - 2), (GX + x - w, GY - h + 4), (GX + x, GY - h),
                     (GX + x + w, GY - h + 4), (GX + x + w, GY - 2)], cy[1])
        polygon(cv, [(GX + x - w, GY - 2), (GX + x - w, GY - h + 4), (GX + x, GY - h),
                     (GX + x, GY - 2)], cy[2])
        cv.line(GX + x - 1, GY - h + 3, GX + x - 1, GY - h + 6, cy[3])
    shaded_ellipse(cv, GX, GY - 2, 10, 2.5, MOON['rock'])
    return _finish(cv)


OBSTACLES = {
    'grass': {'stone': stone, 'bush': bush, 'stump': stump},
    'beach': {'shell': shell, 'sandcastle': sandcastle, 'rock': beach_rock},
    'snow': {'snowman': snowman, 'ice_block': ice_block, 'pine': pine},
    'moon': {'moon_rock': moon_rock, 'antenna': antenna, 'crystal': crystal},
}


def obstacle_sheets():
    out = []
    for world, items in OBSTACLES.items():
        sh = Sheet('obstacles_' + world, W, H, ORIGIN, columns=8)
        for name, fn in items.items():
            if name == 'antenna':
                sh.add(name, [fn(0), fn(1)], 2, True)
            else:
                sh.add(name, [fn()], 1, False)
        out.append(sh)
    return out


# ---------------------------------------------------------------- clouds

def cloud_shape(cv, ox, oy, w, h, rng, tint=None):
    """A soft pixel cloud: overlapping puffs on a flat bottom, shaded from the top left."""
    tones = tint or (rgba('#c8d4ec'), rgba('#e6eefa'), rgba('#f8fbff'), rgba('#ffffff'))
    puffs = []
    n = max(3, w // 14)
    for i in range(n):
        t = (i + 0.5) / n
        r = h * (0.35 + 0.3 * math.sin(t * math.pi)) * rng.uniform(0.85, 1.15)
        puffs.append((ox + w * (0.12 + 0.76 * t), oy + h - r * 0.9, r))
    layer = Canvas(cv.w, cv.h)
    base_y = oy + h - 2
    for (x, y, r) in puffs:
        for px, py, u, v, sx, sy in _ellipse_iter(x, y, r, r * 0.82):
            if py > base_y:
                continue
            t = shade_index(sx, sy, 0.1)
            layer.set(px, py, tones[t])
    for x in range(ox + 4, ox + w - 4):
        if layer.get(x, base_y - 1)[3]:
            layer.set(x, base_y, tones[0])
    cv.blit(layer, 0, 0)


def cloud_sprites():
    rng = random.Random(7)
    sh = Sheet('cloud', 128, 48, (64, 24), columns=2)
    for i, (w, h) in enumerate(((120, 40), (96, 34), (72, 28), (110, 30))):
        cv = Canvas(128, 48)
        cloud_shape(cv, (128 - w) // 2, 44 - h, w, h, rng)
        sh.add('cloud_%d' % (i + 1), [cv], 1, False)
    return sh


def cloud_layer(w=704, h=416, seed=11, alpha=235):
    """A horizontally seamless strip of clouds for the drifting layer."""
    rng = random.Random(seed)
    big = Canvas(w * 2, h)
    for band in range(4):
        n = 3
        off = rng.uniform(0, w / n)
        for i in range(n):
            x = int(off + i * w / n + rng.uniform(-30, 30)) % w
            cw = rng.randint(60, 150)
            ch = rng.randint(22, 40)
            y = band * (h // 4) + rng.randint(0, h // 4 - ch)
            seed2 = rng.random()
            cloud_shape(big, x, y, cw, ch, random.Random(seed2))
            cloud_shape(big, x + w, y, cw, ch, random.Random(seed2))
    out = Canvas(w, h)
    for yy in range(h):
        for xx in range(w):
            a = big.px[yy * 2 * w + xx]
            b = big.px[yy * 2 * w + xx + w]
            p = a if a[3] else b
            # the first copy wraps: its right part spills over the seam onto the start
            if xx < w and not a[3] and xx + w < 2 * w:
                p = b if b[3] else a
            if p[3]:
                out.px[yy * w + xx] = with_alpha(p, alpha)
    return out


def snowfall_layer(w=704, h=416, seed=13):
    """Snowflakes on a transparent strip that repeats every `w` pixels, for a drifting layer."""
    rng = random.Random(seed)
    cv = Canvas(w, h)
    flake = (255, 255, 255, 230)
    soft = (226, 228, 250, 170)
    for _ in range(150):
        x, y = rng.randrange(w), rng.randrange(h)
        big = rng.random() < 0.3
        cv.set(x, y, flake)
        if big:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                cv.set((x + dx) % w, y + dy, soft)
    return cv


# ---------------------------------------------------------------- hole and particle

def hole_frame(world, closed):
    pal = {'grass': GRASS, 'beach': BEACH, 'snow': SNOW, 'moon': MOON}[world]['hole']
    cv = Canvas(32, 32)
    cx, cy = 16, 17
    # soft rim of dug earth around the opening
    for x, y, u, v, sx, sy in _ellipse_iter(cx, cy, 13, 10):
        d = u * u + v * v
        t = shade_index(sx, sy)
        cv.set(x, y, pal[2] if t >= 2 else pal[1] if t == 1 else pal[1])
        if d > 0.86:
            cv.set(x, y, pal[3] if sy < 0 else pal[1])
    for x, y, u, v, sx, sy in _ellipse_iter(cx, cy + 0.5, 10, 7):
        # darker toward the far (upper) wall: the inside is lit from the top left
        c = pal[0] if v > -0.35 else pal[1]
        cv.set(x, y, c)
    if closed:
        wood = PIECES['wood']
        lid = Canvas(32, 32)
        for x, y, u, v, sx, sy in _ellipse_iter(cx, cy - 1, 11, 7.5):
            t = shade_index(sx, sy)
            plank = int((x - cx + 11) / 5.5)
            c = wood[t] if plank % 2 == 0 else wood[max(0, t - 1)]
            if int(x - cx + 11) % 6 == 0:
                c = wood[0]
            lid.set(x, y, c)
        for x in range(cx - 8, cx + 9):
            lid.set(x, cy - 2, wood[0])
        lid.rect(cx - 1, cy - 4, 3, 3, PIECES['metal'][2])
        outline(lid)
        cv.blit(lid, 0, 0)
    return cv


def hole_sheets():
    out = []
    for world, name in (('grass', 'hole'), ('beach', 'hole_beach'), ('snow', 'hole_snow'),
                        ('moon', 'hole_moon')):
        sh = Sheet(name, 32, 32, (16, 16))
        sh.add('open', [hole_frame(world, False)], 1, False)
        sh.add('closed', [hole_frame(world, True)], 1, False)
        out.append(sh)
    return out


def particle_sheet():
    sh = Sheet('particle', 8, 8, (4, 4))
    frames = []
    col = PIECES['amber']
    for k in range(3):
        cv = Canvas(8, 8)
        r = (3, 2, 1)[k]
        for i in range(-r, r + 1):
            cv.set(4 + i, 4, col[3] if abs(i) < r else col[2])
            cv.set(4, 4 + i, col[3] if abs(i) < r else col[2])
        if k == 0:
            for d in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
                cv.set(4 + d[0], 4 + d[1], col[2])
        cv.set(4, 4, (255, 255, 255, 255))
        frames.append(cv)
    sh.add('default', frames, 8, True)
    carrot = Canvas(8, 8)
    c = PIECES['carrot']
    for i in range(5):
        carrot.set(2 + i, 5 - i, c[1])
        carrot.set(2 + i, 6 - i, c[2] if i < 3 else c[1])
    carrot.set(7, 0, PIECES['carrot_leaf'][2])
    carrot.set(6, 0, PIECES['carrot_leaf'][1])
    carrot.set(7, 1, PIECES['carrot_leaf'][1])
    sh.add('carrot', [carrot], 1, False)
    return sh
