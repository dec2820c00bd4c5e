"""Board tiles per world, decorations and the full-board backgrounds (704 x 416).

Tile names (see docs/art.md for the auto-tiling rules):
  ground            4 variants of plain playing ground
  ground_edge_N     ground with a rim on the sides that meet a gap; N = 1 up, 2 right, 4 down, 8 left
  cliff_N           drawn in the gap cell below a ground cell; N: 1 the cliff goes on to the left,
                    2 it goes on to the right (cliff = cliff_3)
  decor             non-playing ground with flowers, shells, pebbles, craters ...
plus world extras (water frames, foam, low banks, rocks and piers on the beach, ice on snow, metal
floor on the moon).
"""
import math
import random

from draw import Canvas, mix, with_alpha, rgba, shade_index, _ellipse_iter, shaded_ellipse, ellipse, polygon
from palette import GRASS, BEACH, SNOW, MOON, PIECES, TILE_PALETTES, quantizer
from sheet import TileSet

T = 32
UP, RIGHT, DOWN, LEFT = 1, 2, 4, 8
# wet rock: the beach's three greys, and its foam white for the glints
ROCK_TILE = (rgba('#4a4a5a'), rgba('#6e6e80'), rgba('#9494a4'), rgba('#d8f6f6'))


def _speckle(cv, rng, tones, n, allowed=(0, 2)):
    for _ in range(n):
        x, y = rng.randint(1, T - 2), rng.randint(1, T - 2)
        cv.set(x, y, tones[rng.choice(allowed)])


GRID = {'grass': rgba('#5a9c40'), 'beach': rgba('#c8a060'), 'snow': rgba('#c6c4e6'),
        'moon': rgba('#565a74'), 'ice': rgba('#5aa8d0')}


def _grid_hint(cv, world):
    """A faint darker line on the right and bottom edges so the cells read as a grid."""
    c = GRID[world]
    for i in range(T):
        cv.set(T - 1, i, c)
        cv.set(i, T - 1, c)


# ---------------------------------------------------------------- ground per world

def grass_ground(seed):
    rng = random.Random(seed)
    g = GRASS['ground']
    cv = Canvas(T, T, g[1])
    # soft patches of lighter and darker grass
    for _ in range(5):
        cx, cy = rng.uniform(4, 28), rng.uniform(4, 28)
        r = rng.uniform(3, 6)
        tone = g[2] if rng.random() < 0.6 else g[0]
        for x, y, u, v, *_ in _ellipse_iter(cx, cy, r, r * 0.7):
            if 0 <= x < T and 0 <= y < T and u * u + v * v < 0.85:
                cv.set(x, y, mix(g[1], tone, 0.3))
    # grass tufts: a light blade over a dark root
    for _ in range(9):
        x, y = rng.randint(2, T - 4), rng.randint(3, T - 3)
        cv.set(x, y, g[0])
        cv.set(x + 1, y, g[0])
        cv.set(x, y - 1, g[3])
        cv.set(x + 2, y - 1, g[2])
        cv.set(x + 1, y - 2, g[3]) if rng.random() < 0.5 else None
    if seed % 4 == 3:
        f = GRASS['flower']
        for _ in range(2):
            x, y = rng.randint(4, 27), rng.randint(4, 27)
            cv.set(x, y, f[2])
            cv.set(x + 1, y, f[1])
    _grid_hint(cv, 'grass')
    return cv


def beach_ground(seed, grid=True):
    rng = random.Random(seed)
    s = BEACH['ground']
    cv = Canvas(T, T, s[1])
    for _ in range(4):
        cx, cy = rng.uniform(3, 29), rng.uniform(3, 29)
        r = rng.uniform(3, 7)
        for x, y, u, v, *_ in _ellipse_iter(cx, cy, r, r * 0.6):
            if 0 <= x < T and 0 <= y < T and (x * 3 + y) % 3 == 0:
                cv.set(x, y, s[2])
    # wind ripples in the sand
    for _ in range(3):
        x, y = rng.randint(2, 22), rng.randint(3, 28)
        for k in range(rng.randint(5, 8)):
            yy = y + (1 if k in (2, 3, 4) else 0)
            cv.set(x + k, yy, s[0] if k % 2 == 0 else mix(s[0], s[1], 0.5))
            cv.set(x + k, yy - 1, s[2])
    _speckle(cv, rng, s, 14, (0, 3))
    if grid:
        _grid_hint(cv, 'beach')
    return cv


def snow_ground(seed):
    rng = random.Random(seed)
    s = SNOW['ground']
    cv = Canvas(T, T, s[2])
    for _ in range(5):
        cx, cy = rng.uniform(3, 29), rng.uniform(3, 29)
        r = rng.uniform(3, 7)
        for x, y, u, v, sx, sy in _ellipse_iter(cx, cy, r, r * 0.65):
            if 0 <= x < T and 0 <= y < T:
                # soft drifts: shadow on the lower right of each mound
                if sx + sy > 0.9:
                    cv.set(x, y, s[1])
                elif sx + sy < -0.8:
                    cv.set(x, y, s[3])
    for _ in range(6):
        x, y = rng.randint(1, 30), rng.randint(1, 30)
        cv.set(x, y, (255, 255, 255, 255))
        if rng.random() < 0.3:
            cv.set(x, y, SNOW['ice'][2])
    _grid_hint(cv, 'snow')
    return cv


def moon_ground(seed):
    rng = random.Random(seed)
    m = MOON['ground']
    cv = Canvas(T, T, m[1])
    for _ in range(18):
        x, y = rng.randint(1, 30), rng.randint(1, 30)
        cv.set(x, y, m[rng.choice((0, 2))])
    for _ in range(rng.randint(1, 2)):
        cx, cy = rng.uniform(8, 24), rng.uniform(8, 24)
        r = rng.uniform(2.5, 4.5)
        _crater(cv, cx, cy, r, m, MOON['shadow'])
    _grid_hint(cv, 'moon')
    return cv


def _crater(cv, cx, cy, r, m, sh):
    for x, y, u, v, sx, sy in _ellipse_iter(cx, cy, r, r * 0.7):
        d = u * u + v * v
        if d > 0.6:
            # rim: lit on the lower right inside edge, shaded upper left
            cv.set(x, y, m[3] if sx + sy > 0 else m[0])
        else:
            cv.set(x, y, sh[2] if sx + sy < 0.2 else m[0])


GROUND = {'grass': grass_ground, 'beach': beach_ground, 'snow': snow_ground, 'moon': moon_ground}
GROUND_TONES = {'grass': GRASS['ground'], 'beach': BEACH['ground'], 'snow': SNOW['ground'],
                'moon': MOON['ground']}


# ---------------------------------------------------------------- edges

def with_edges(base, mask, tones, lip=None):
    """Ground tile with a rim on the gap sides and rounded outer corners."""
    cv = base.copy()
    lip = lip or tones
    for i in range(T):
        if mask & UP:
            cv.set(i, 0, lip[3])
            cv.set(i, 1, mix(cv.get(i, 1), lip[2], 0.6))
        if mask & LEFT:
            cv.set(0, i, mix(cv.get(0, i), lip[2], 0.7))
        if mask & RIGHT:
            cv.set(T - 1, i, tones[0])
            cv.set(T - 2, i, mix(cv.get(T - 2, i), tones[0], 0.4))
        if mask & DOWN:
            cv.set(i, T - 1, tones[0])
            cv.set(i, T - 2, mix(cv.get(i, T - 2), tones[0], 0.4))
    r = 4
    corners = [(UP | LEFT, 0, 0), (UP | RIGHT, T - 1, 0), (DOWN | LEFT, 0, T - 1), (DOWN | RIGHT, T - 1, T - 1)]
    for bits, cx, cy in corners:
        if mask & bits != bits:
            continue
        for dy in range(r):
            for dx in range(r):
                x = cx + (dx if cx == 0 else -dx)
                y = cy + (dy if cy == 0 else -dy)
                # distance from the corner circle's centre
                ddx, ddy = r - dx - 0.5, r - dy - 0.5
                d = math.hypot(ddx, ddy)
                if d > r:
                    cv.set(x, y, (0, 0, 0, 0))
                elif d > r - 1.2:
                    cv.set(x, y, lip[3] if cy == 0 else tones[0])
    return cv


# ---------------------------------------------------------------- cliffs

def _cliff_outline(mask, depth_fn):
    """Per column, how many rows of face the cliff has; the ends round off."""
    cols = []
    for x in range(T):
        d = depth_fn(x)
        if not (mask & 1) and x < 6:
            d = int(d * math.sqrt(max(0.0, 1 - ((6 - x) / 6.5) ** 2)))
        if not (mask & 2) and x > T - 7:
            d = int(d * math.sqrt(max(0.0, 1 - ((x - (T - 7)) / 6.5) ** 2)))
        cols.append(d)
    return cols


def grass_cliff(mask, seed=0):
    rng = random.Random(100 + mask + seed * 17)
    e = GRASS['earth']
    g = GRASS['ground']
    cv = Canvas(T, T)
    cols = _cliff_outline(mask, lambda x: 20 + int(3 * math.sin(x * 0.7 + 1 + seed * 2.2) + 2 * math.sin(x * 1.9 + seed)))
    for x in range(T):
        for y in range(cols[x]):
            band = (y + int(2 * math.sin(x * 0.45))) // 5
            c = e[2] if band % 2 == 0 else e[1]
            if y > cols[x] - 4:
                c = e[0]
            if x < 2 and mask & 1 == 0:
                c = e[2]
            cv.set(x, y, c)
        # grass overhang with little drips
        drip = 2 + (1 if (x * 5 + 3) % 7 == 0 else 0) + (1 if (x * 3) % 11 == 0 else 0)
        for y in range(min(drip, cols[x])):
            cv.set(x, y, g[0] if y == drip - 1 else g[1])
    # stones and roots
    for _ in range(4):
        x, y = rng.randint(3, 28), rng.randint(6, 16)
        if y < cols[x] - 3:
            cv.set(x, y, GRASS['stone'][2])
            cv.set(x + 1, y, GRASS['stone'][1])
            cv.set(x, y + 1, GRASS['stone'][0])
    for _ in range(2):
        x = rng.randint(4, 27)
        for y in range(cols[x] - 2, cols[x] + rng.randint(1, 4)):
            cv.set(x, y, e[0])
    return cv


def beach_cliff(mask, seed=0):
    s = BEACH['wet']
    f = BEACH['foam']
    cv = Canvas(T, T)
    cols = _cliff_outline(mask, lambda x: 9 + int(1.5 * math.sin(x * 0.5)))
    for x in range(T):
        d = cols[x]
        for y in range(d):
            cv.set(x, y, s[1] if y < d - 3 else s[0])
            if y == 0:
                cv.set(x, y, s[2])
        # foam where the bank meets the water
        for y in range(d, d + 2 + ((x // 3) % 2)):
            if d > 0:
                cv.set(x, y, f[2] if y == d else f[1])
        if d > 0 and (x * 7) % 5 == 0:
            cv.set(x, d + 3, with_alpha(f[2], 200))
    return cv


def snow_cliff(mask, seed=0):
    c = SNOW['cliff']
    s = SNOW['ground']
    cv = Canvas(T, T)
    cols = _cliff_outline(mask, lambda x: 16 + int(2 * math.sin(x * 0.8 + seed * 1.7)))
    for x in range(T):
        d = cols[x]
        for y in range(d):
            col = c[2] if (x + y // 3) % 7 < 3 else c[1]
            if y > d - 4:
                col = c[0]
            cv.set(x, y, col)
        for y in range(min(3, d)):
            cv.set(x, y, s[3] if y == 0 else s[2])
        # icicles
        if d > 0 and x % 4 == 1:
            L = 3 + (x * 7 + seed * 3) % 6
            for y in range(d, d + L):
                cv.set(x, y, SNOW['ice'][2] if y < d + L - 1 else SNOW['ice'][3])
    return cv


def moon_cliff(mask, seed=0):
    """Broken rock under the moon's edge: wide facets, each ending in a jagged point."""
    m = MOON['rock']
    sh = MOON['shadow']
    rng = random.Random(200 + mask + seed * 31)
    cv = Canvas(T, T)
    facets = []
    x = 0
    while x < T:
        w = rng.randint(6, 10)
        facets.append((x, min(T, x + w), rng.randint(16, 24)))
        x += w
    ends = _cliff_outline(mask, lambda x: 32)
    for (a, b, depth) in facets:
        mid = (a + b - 1) / 2
        for x in range(a, b):
            # deepest in the middle of the facet, shallower toward its sides
            d = int(11 + (depth - 11) * max(0.0, 1 - abs(x - mid) / ((b - a) / 2 + 0.5)))
            d = min(d, int(ends[x] * depth / 32))
            for y in range(d):
                col = m[2] if x == a else (m[0] if x == b - 1 else m[1])
                if y > d - 4:
                    col = sh[2] if y < d - 1 else sh[1]
                if y < 2:
                    col = MOON['ground'][2] if y == 0 else m[2]
                cv.set(x, y, col)
        cy = rng.randint(4, max(5, depth - 6))
        cv.set(int(mid), cy, m[0])
        cv.set(int(mid) + 1, cy, m[2])
    return cv


def grass_bank(mask):
    """The low earth bank under grass that meets pond water (in the water cell below)."""
    e = GRASS['earth']
    g = GRASS['ground']
    cv = Canvas(T, T)
    cols = _cliff_outline(mask, lambda x: 8 + int(1.5 * math.sin(x * 0.6)))
    for x in range(T):
        d = cols[x]
        for y in range(d):
            cv.set(x, y, g[0] if y < 2 else (e[2] if y < d - 2 else e[1]))
        if d > 0:
            cv.set(x, d, POND_FOAM[1])
            if (x // 2) % 2:
                cv.set(x, d + 1, POND_FOAM[0])
    return cv


def pond_rim(mask):
    """Overlay for a pond or channel cell whose sides (N bits: 1 up, 2 right, 4 down, 8 left)
    open onto the sky: a low grassy dam along them, so water that runs to the island's edge ends
    on a bank instead of being cut off. Same lip tones as ground_edge_N."""
    g = GRASS['ground']
    e = GRASS['earth']
    cv = Canvas(T, T)
    W = 5       # the dam's width: grass, then the earth bank, then the foam line on the water

    def paint(side, d, i):
        x, y = {UP: (i, d), DOWN: (i, T - 1 - d), LEFT: (d, i), RIGHT: (T - 1 - d, i)}[side]
        wob = (i * 5 + side) % 7 == 0
        if d == 0:
            c = g[3] if side in (UP, LEFT) else g[0]
        elif d < W - 2:
            c = g[2] if side in (UP, LEFT) and d == 1 else g[1]
        elif d == W - 2:
            c = e[2] if side == DOWN else e[1]
        elif d == W - 1:
            c = POND_FOAM[1]
        else:
            c = POND_FOAM[0] if wob else None
        if c is not None and (cv.get(x, y)[3] == 0 or d < W - 1):
            cv.set(x, y, c)
    for side in (UP, RIGHT, DOWN, LEFT):
        if mask & side:
            for i in range(T):
                for d in range(W + 1):
                    paint(side, d, i)
    # where two dammed sides meet, the outer corner rounds off like the ground's rim
    r = 4
    for bits, cx, cy in ((UP | LEFT, 0, 0), (UP | RIGHT, T - 1, 0), (DOWN | LEFT, 0, T - 1),
                         (DOWN | RIGHT, T - 1, T - 1)):
        if mask & bits != bits:
            continue
        for dy in range(r):
            for dx in range(r):
                x = cx + (dx if cx == 0 else -dx)
                y = cy + (dy if cy == 0 else -dy)
                if math.hypot(r - dx - 0.5, r - dy - 0.5) > r:
                    cv.set(x, y, (0, 0, 0, 0))
    return cv


CLIFF = {'grass': grass_cliff, 'beach': beach_cliff, 'snow': snow_cliff, 'moon': moon_cliff}


# ---------------------------------------------------------------- decorations (non-playing ground)

def decor(world, k, base=None, step_down=True):
    """Non-playing ground with a decoration; `base` (default: a ground variant) lies under it.
    The ground under a decoration sits one tone darker, so the cell reads as off the path."""
    base = base if base is not None else GROUND[world](500 + k)
    over = decor_overlay(world, k)
    out = base.copy()
    step = _one_tone_down(GROUND_TONES[world]) if step_down else (lambda p: p)
    for i, p in enumerate(out.px):
        if p[3]:
            out.px[i] = step(p)
    for i, p in enumerate(over.px):
        if p[3] and out.px[i][3]:
            out.px[i] = p
    return out


def _one_tone_down(tones):
    lower = {tuple(tones[i][:3]): tones[i - 1] for i in range(1, len(tones))}

    def step(p):
        q = lower.get(tuple(p[:3]))
        return (q[0], q[1], q[2], p[3]) if q else p
    return step


def _bush(cv, x, y, rx, ry, berries=(), rng=None):
    """A round shrub with volume: a dark shadow on the ground, three lobes lit from the top left."""
    g = GRASS['ground']
    leaf = (g[0], (0x5a, 0x9c, 0x40, 255), g[1], g[2])
    lobes = ((-rx * 0.45, 0.5, 0.7), (rx * 0.45, 0.8, 0.65), (0, -ry * 0.3, 0.8))
    shade = Canvas(T, T)
    for dx, dy, f in lobes:      # the shadow side: the shrub's lower right, a pixel out
        ellipse(shade, x + dx + 1, y + dy + 1, rx * f, ry * f, GRASS['earth'][0])
    cv.blit(shade, 0, 0)
    for dx, dy, f in lobes:
        shaded_ellipse(cv, x + dx, y + dy, rx * f, ry * f, leaf)
    for dx, dy in ((-rx * 0.55, -ry * 0.1), (rx * 0.0, -ry * 0.75), (rx * 0.35, -ry * 0.1)):
        cv.set(int(x + dx), int(y + dy), g[3])
    for bx, by, c in berries:
        cv.set(x + bx, y + by, c)


def _tuft(cv, x, base_y, h, rng):
    """A tall grass tuft: dark blades fanning out, lighter tips, a shadow at its foot."""
    g = GRASS['ground']
    cv.hline(x - 1, x + 1, base_y + 1, GRASS['earth'][1])
    for lean in (-3, -1.5, 0, 1.5, 3):
        bh = h - int(abs(lean)) - rng.randint(0, 2)
        for t in range(bh):
            f = t / max(1, bh - 1)
            px = int(round(x + lean * f * 1.2))
            cv.set(px, base_y - t, g[0] if f < 0.55 else (g[1] if f < 0.85 else g[2]))


DUNE = BEACH['ground']
PALM = (rgba('#3a7a48'), rgba('#6cb45a'))     # the beach's two greens: frond shadow and frond


def _dune(cv, cx, cy, rx, ry):
    """A mound of loose sand lit from the top left, its lee side in the wet sand's shadow."""
    for x, y, u, v, sx, sy in _ellipse_iter(cx, cy, rx, ry):
        t = shade_index(sx * 0.9, sy * 1.2, 0.05)
        c = (BEACH['wet'][1], DUNE[1], DUNE[2], DUNE[3])[t]
        if u * u + v * v > 0.8 and t >= 1:
            c = DUNE[1] if t == 1 else DUNE[2]   # the foot of the dune melts into the sand
        cv.set(x, y, c)
    # ripples the wind combs across the slope
    for k in range(3):
        y = int(cy - ry * 0.2 + k * 3)
        for x in range(int(cx - rx * 0.5 + k), int(cx + rx * 0.3 + k)):
            if cv.get(x, y)[3] and (x + k) % 5 != 0:
                cv.set(x, y, DUNE[0] if cv.get(x, y) != DUNE[3] else DUNE[2])


def _beach_grass(cv, x, base_y, h, rng):
    """A tuft of marram grass: stiff green blades fanning out, dry pale tips."""
    for lean in (-4, -2.5, -1, 0.5, 2, 3.5):
        bh = h - int(abs(lean) * 0.7) - rng.randint(0, 2)
        for t in range(bh):
            f = t / max(1, bh - 1)
            px = int(round(x + lean * f * f * 1.3))
            c = PALM[0] if f < 0.35 else (PALM[1] if f < 0.85 else DUNE[2])
            cv.set(px, base_y - t, c)
    cv.hline(x - 2, x + 2, base_y + 1, BEACH['wet'][1])


def _palm(cv):
    # its shadow falls to the lower right of the crown
    for x, y, u, v, *_ in _ellipse_iter(20, 25, 9, 3.6):
        cv.set(x, y, DUNE[0])
    # the trunk: ringed bark, lit on its left side, curving up and to the left
    for t in range(20):
        f = t / 19
        x = 18 - 5 * f * f
        y = 28 - t
        for dx in range(-1, 2):
            band = (t // 2) % 2
            c = BEACH['wet'][1] if band else BEACH['wet'][0]
            if dx == -1:
                c = DUNE[0] if band else BEACH['wet'][1]
            cv.set(int(round(x + dx)), y, c)
    cx, cy = 13, 9
    # fronds: long drooping leaves, a dark underside below a bright upper face
    for ang, length in ((-170, 12), (-120, 10), (-60, 10), (-10, 13), (35, 11), (145, 11), (95, 8)):
        a = math.radians(ang)
        for t in range(length):
            f = t / length
            droop = 5 * f * f
            px = cx + math.cos(a) * t
            py = cy + math.sin(a) * t * 0.7 + droop
            w = 1.6 * (1 - f) + 0.6
            for x, y, u, v, *_ in _ellipse_iter(px, py, w, w * 0.9):
                cv.set(x, y, PALM[1] if v < 0.2 else PALM[0])
    # coconuts under the crown, and the crown's heart
    for (x, y) in ((12, 11), (15, 11), (13, 12)):
        shaded_ellipse(cv, x, y, 1.5, 1.5, (ROCK_TILE[0], BEACH['wet'][0], BEACH['wet'][1], DUNE[2]))
    cv.set(cx, cy, PALM[0])


def _starfish(cv, cx, cy, r):
    co = BEACH['coral']
    arms = []
    for a in range(5):
        ang = a * 2 * math.pi / 5 - math.pi / 2 + 0.2
        arms.append((cx + math.cos(ang) * r, cy + math.sin(ang) * r))
    for (x, y) in arms:
        for t in range(10):
            f = t / 9
            ellipse(cv, cx + (x - cx) * f, cy + (y - cy) * f, 2.1 - f * 1.3, 2.1 - f * 1.3, co[1])
    ellipse(cv, cx, cy, 2.8, 2.8, co[1])
    for (x, y) in arms:
        cv.set(int(cx + (x - cx) * 0.5), int(cy + (y - cy) * 0.5), DUNE[3])
    cv.set(int(cx), int(cy), DUNE[3])


def _scallop(cv, x, y):
    """A small pale scallop shell, ribbed, lit on its upper left."""
    for px, py, u, v, sx, sy in _ellipse_iter(x, y, 3.2, 2.6):
        if v > 0.55:
            continue
        rib = int((math.atan2(v + 1.3, u) * 5)) % 2
        cv.set(px, py, DUNE[3] if rib else BEACH['coral'][1])
    cv.set(x, y + 2, BEACH['wet'][0])


def decor_overlay(world, k):
    rng = random.Random(900 + k * 7 + len(world))
    cv = Canvas(T, T)
    if world == 'grass':
        f = GRASS['flower']
        if k == 0:      # a big flowering shrub
            _bush(cv, 16, 17, 10, 8, berries=((-5, -3, f[0]), (2, -6, f[1]), (5, 0, f[0]), (-1, 1, f[1])))
        elif k == 1:    # two tall tufts and a pebble
            _tuft(cv, 10, 24, 13, rng)
            _tuft(cv, 22, 19, 11, rng)
            shaded_ellipse(cv, 20, 26, 2.6, 1.9, GRASS['stone'])
        elif k == 2:    # a low shrub with mushrooms at its foot
            _bush(cv, 13, 14, 8, 6.5, berries=((3, -3, f[0]),))
            for (x, y) in ((19, 22), (24, 19)):
                cv.hline(x, x + 1, y + 3, GRASS['earth'][1])
                cv.rect(x, y, 2, 3, PIECES['cream'][1])
                shaded_ellipse(cv, x + 1, y, 3, 2, PIECES['scarf'])
                cv.set(x, y - 1, (255, 255, 255, 255))
        else:           # a meadow of tall grass with a flower on a stalk
            for (x, by, h) in ((7, 25, 12), (16, 21, 14), (25, 26, 11), (11, 14, 9), (23, 13, 9)):
                _tuft(cv, x, by, h, rng)
            for t in range(6):
                cv.set(19, 25 - t, GRASS['ground'][0])
            for dx, dy in ((0, -1), (-1, 0), (1, 0), (0, 1)):
                cv.set(19 + dx, 18 + dy, f[1])
            cv.set(19, 18, f[0])
    elif world == 'beach':
        if k == 0:      # a dune with beach grass on its crest
            _dune(cv, 16, 19, 14, 9)
            for (x, by, h) in ((9, 18, 10), (16, 14, 13), (23, 19, 9), (13, 24, 7)):
                _beach_grass(cv, x, by, h, rng)
        elif k == 1:    # a small palm leaning out of its own shadow
            _palm(cv)
        elif k == 2:    # a starfish among scallop shells
            _starfish(cv, 13, 14, 7.5)
            for (x, y) in ((24, 9), (22, 24), (7, 26)):
                _scallop(cv, x, y)
        else:           # a low dune: tufts of grass, pebbles and a shell
            _dune(cv, 15, 21, 12, 6.5)
            for (x, by, h) in ((8, 21, 10), (19, 19, 12), (25, 24, 7)):
                _beach_grass(cv, x, by, h, rng)
            for (x, y, r) in ((24, 10, 2.6), (27, 14, 1.8), (6, 9, 2)):
                shaded_ellipse(cv, x, y, r, r * 0.75, ROCK_TILE)
            _scallop(cv, 12, 10)
    elif world == 'snow':
        if k == 0:      # snow-topped rocks
            for (x, y, r) in ((11, 15, 4), (21, 20, 3)):
                shaded_ellipse(cv, x, y, r, r * 0.7, GRASS['stone'])
                ellipse(cv, x - 0.5, y - r * 0.4, r * 0.8, r * 0.35, SNOW['ground'][3])
        elif k == 1:    # twigs and berries
            b = SNOW['bark']
            cv.line(8, 22, 20, 12, b[1])
            cv.line(14, 17, 12, 11, b[1])
            for (x, y) in ((20, 11), (21, 12), (12, 10)):
                cv.set(x, y, PIECES['scarf'][1])
        elif k == 2:    # sparkling frost
            for _ in range(10):
                x, y = rng.randint(3, 28), rng.randint(3, 28)
                cv.set(x, y, SNOW['ice'][2])
                cv.set(x, y - 1, (255, 255, 255, 255))
        else:           # a small pine sapling
            p = SNOW['pine']
            polygon(cv, [(10, 24), (22, 24), (16, 8)], p[1])
            polygon(cv, [(10, 24), (16, 24), (16, 8)], p[2])
            for x in range(12, 21, 2):
                cv.set(x, 23, SNOW['ground'][3])
            cv.rect(15, 24, 2, 3, SNOW['bark'][1])
    else:
        if k == 0:      # big crater
            _crater(cv, 16, 16, 9, MOON['ground'], MOON['shadow'])
        elif k == 1:    # rocks
            for (x, y, r) in ((10, 12, 3), (21, 19, 3.5), (14, 23, 1.8)):
                shaded_ellipse(cv, x, y, r, r * 0.75, MOON['rock'])
        elif k == 2:    # glowing crystals
            cy = MOON['cyan']
            for (x, h) in ((11, 8), (16, 12), (21, 7)):
                polygon(cv, [(x - 2, 24), (x, 24 - h), (x + 2, 24)], cy[1])
                cv.line(x - 1, 23, x, 24 - h + 2, cy[3])
        else:           # little flag
            cv.line(14, 24, 14, 10, PIECES['metal'][3])
            cv.rect(15, 10, 7, 5, PIECES['scarf'][1])
            cv.hline(15, 21, 12, (255, 255, 255, 255))
            ellipse(cv, 14, 24, 2.5, 1, MOON['shadow'][1])
    return cv


# ---------------------------------------------------------------- world extras

POND = (rgba('#2e6aa8'), rgba('#3e90c8'), rgba('#7cc4e8'), rgba('#c8c6d4'))
POND_FOAM = (rgba('#7cc4e8'), rgba('#c8c6d4'), rgba('#c8c6d4'), rgba('#c8c6d4'))


def water_tile(frame, w=None, variant=0):
    """Open water; frames move short wave glints in absolute coordinates so tiles join seamlessly.
    Variants place their crests apart, so a wide sea does not repeat every cell."""
    w = w or BEACH['water']
    cv = Canvas(T, T, w[1])
    for y in range(T):
        for x in range(T):
            if (x * 3 + y * 7 + variant * 5) % 13 == 0 and (x + y) % 2:
                cv.set(x, y, mix(w[1], w[2], 0.5))
    # three rows of wave crests, each a short arc; they drift right one frame at a time
    crests = (((6, 3, 7), (17, 19, 6), (27, 9, 8)),
              ((3, 14, 6), (12, 4, 8), (22, 22, 7)),
              ((9, 25, 8), (19, 8, 6), (29, 17, 6)))[variant]
    for row, (y, x0, n) in enumerate(crests):
        x0 = (x0 + frame * 3 + row) % T
        for k in range(n):
            x = (x0 + k) % T
            yy = y - (1 if 1 < k < n - 2 else 0)
            cv.set(x, yy, w[3] if 1 < k < n - 2 else w[2])
            cv.set(x, yy + 1, w[0] if k % 2 else mix(w[0], w[1], 0.5))
    return cv


def foam_tile(mask, frame=0, f=None, shallow=None):
    """Transparent except foam along the sides (N bits) where the water meets land; `shallow`
    (a water tone) adds the lighter shallows off the foam. The frames move the foam's wobble
    along the shore by a third of its wave each, so three frames loop without a jump."""
    f = f or BEACH['foam']
    cv = Canvas(T, T)
    for i in range(T):
        wob = 2 + int(1.2 * (1 + math.sin(i * 0.7 + frame * 2.1)))
        if shallow is not None:
            for d in range(wob + 1, wob + 6):
                if d < wob + 3 or (i + d) % 2 == 0:
                    c = with_alpha(shallow, 150 if d < wob + 3 else 110)
                    for side, (x, y) in ((UP, (i, d)), (DOWN, (i, T - 1 - d)), (LEFT, (d, i)),
                                         (RIGHT, (T - 1 - d, i))):
                        if mask & side:
                            cv.set(x, y, c)
        for d in range(wob + 1):
            c = f[2] if d < wob - 1 else with_alpha(f[0], 190)
            if mask & UP:
                cv.set(i, d, c)
            if mask & DOWN:
                cv.set(i, T - 1 - d, c)
            if mask & LEFT:
                cv.set(d, i, c)
            if mask & RIGHT:
                cv.set(T - 1 - d, i, c)
        if (i * 7 + frame * 3) % 9 == 0:
            for side, (x, y) in ((UP, (i, wob + 2)), (DOWN, (i, T - 3 - wob)),
                                 (LEFT, (wob + 2, i)), (RIGHT, (T - 3 - wob, i))):
                if mask & side:
                    cv.set(x, y, with_alpha(f[3], 220))
    return cv


def _water_shadow(cv, shape, dx=2, dy=2):
    """Deep water where `shape` (a canvas) would fall, moved down and right: its shadow."""
    deep = BEACH['water'][0]
    for y in range(T):
        for x in range(T):
            if not cv.get(x, y)[3] and shape.get(x - dx, y - dy)[3]:
                cv.set(x, y, deep)


# A boulder on each side a rock cell shares with more rocks, centred on that side: the two
# cells draw the same stone, each its own half, so a reef runs on unbroken.
ROCK_JOINS = {UP: (16, 0, 9, 6.5), DOWN: (16, T, 9, 6.5), LEFT: (0, 15, 7, 9), RIGHT: (T, 15, 7, 9)}


def rock_tile(k, mask=0):
    """Border cells (`border_N`): a cluster of wet rocks standing in the sea, ringed with foam and
    casting a shadow into the water, joined by a shared boulder to the rocks on the sides in
    N (1 up, 2 right, 4 down, 8 left). Clear around them, so the animated sea shows; the rocks
    fill the cell, so it reads as shut to the rings."""
    foam = BEACH['foam']
    cluster = {0: ((22, 20, 7.5, 6.5), (12, 13, 10.5, 8.5), (8, 24, 5, 4), (25, 7, 4, 3.2)),
               1: ((11, 19, 9.5, 8), (21, 11, 9.5, 7.5), (25, 24, 5.5, 4.5), (6, 7, 3.5, 3)),
               2: ((16, 16, 13, 10), (5, 6, 3.5, 3), (27, 27, 3.2, 2.6))}[k]
    # the shared boulders first, their foam in a pattern of their own so both halves match
    rocks = [(ROCK_JOINS[side], 0) for side in (UP, RIGHT, DOWN, LEFT) if mask & side]
    rocks += [(rock, k) for rock in cluster]
    body = Canvas(T, T)
    for (x, y, rx, ry), _ in rocks:
        shaded_ellipse(body, x, y, rx, ry, ROCK_TILE, thresholds=(0.2, 0.62, 0.97))
        # a crack across the bigger stones
        if rx > 5:
            body.line(x - rx * 0.3, y + ry * 0.1, x + rx * 0.2, y + ry * 0.5, ROCK_TILE[0])
        # the wet waterline, dark where the waves keep it soaked
        for px, py, u, v, *_ in _ellipse_iter(x, y, rx, ry):
            if v > 0.72:
                body.set(px, py, ROCK_TILE[0])
    cv = Canvas(T, T)
    # foam where the rocks meet the water: lapping at their feet, flecks round their backs
    for (x, y, rx, ry), phase in rocks:
        for a in range(0, 360, 6):
            r = math.radians(a)
            px = int(math.floor(x + math.cos(r) * (rx + 1.0)))
            py = int(math.floor(y + 0.5 + math.sin(r) * (ry + 1.0)))
            if math.sin(r) > 0.15:
                cv.set(px, py, foam[2] if (a // 6 + phase) % 4 else foam[1])
                if (a // 6 + phase) % 3 == 0:
                    cv.set(px, py + 1, foam[1])
            elif (a // 6 + phase) % 4 == 0:
                cv.set(px, py, foam[1])
    _water_shadow(cv, body)
    cv.blit(body, 0, 0)
    return cv


def jetty_tile(mask):
    """Border cells named `jetty`: weathered planks on posts over the sea. N = the sides that
    join more pier or land (1 up, 2 right, 4 down, 8 left). The deck is a strip along x 3..28
    for a pier running up and down, one along y 3..23 for a pier running across, their union
    at a bend; boards lie across each strip, an open edge is lit on the top and left and
    shaded on the right, and an open lower edge shows the front beam and posts standing in
    the water. Clear elsewhere, so the sea shows."""
    wood = (ROCK_TILE[0], BEACH['wet'][0], BEACH['wet'][1], DUNE[0])   # gap, shadow, board, lit edge
    foam = BEACH['foam']
    upright = bool(mask & (UP | DOWN)) or not mask & (LEFT | RIGHT)
    across = bool(mask & (LEFT | RIGHT))
    x0, x1, y0, y1 = 3, T - 4, 3, 23

    def runs_up_down(x, y):
        return upright and x0 <= x <= x1 and (0 if mask & UP else y0) <= y <= (T - 1 if mask & DOWN else y1)

    def runs_across(x, y):
        return across and y0 <= y <= y1 and (0 if mask & LEFT else x0) <= x <= (T - 1 if mask & RIGHT else x1)

    def on_deck(x, y):
        return 0 <= x < T and 0 <= y < T and (runs_up_down(x, y) or runs_across(x, y))

    deck = Canvas(T, T)
    for y in range(T):
        for x in range(T):
            if not on_deck(x, y):
                continue
            along = runs_up_down(x, y)      # boards lie across x here, else across y
            i, j = (y, x) if along else (x, y)
            k = i % 6
            c = wood[2]
            if k == 5:
                c = wood[0]                 # the gap between two boards
            elif k == 0:
                c = wood[3]                 # each board's lit edge
            elif k == 2 and (j * 5 + i) % 13 < 2:
                c = wood[1]                 # a streak of grain
            elif k == 3 and j in ((x0 + 2, x1 - 2) if along else (y0 + 3, y1 - 3)):
                c = wood[0]                 # the nails near each board's ends
            # the deck's open edges: lit on the top and left, in shadow on the right
            if y > 0 and not on_deck(x, y - 1):
                c = wood[3]
            elif x > 0 and not on_deck(x - 1, y):
                c = wood[3]
            elif x < T - 1 and not on_deck(x + 1, y):
                c = wood[1]
            deck.set(x, y, c)
    cv = Canvas(T, T)
    # under every open lower edge: the front beam, then posts in the water with foam at their feet
    for x in range(T):
        bottom = y1 if on_deck(x, y1) and not on_deck(x, y1 + 1) else None
        if bottom is None:
            continue
        deck.set(x, bottom + 1, wood[1])
        deck.set(x, bottom + 2, wood[1])
        deck.set(x, bottom + 3, wood[0])
    for px in (x0 + 2, x1 - 4):
        if not (on_deck(px, y1) and on_deck(px + 2, y1)) or on_deck(px, y1 + 1) or on_deck(px + 2, y1 + 1):
            continue
        for y in range(y1 + 4, T - 2):
            for dx in range(3):
                deck.set(px + dx, y, wood[1] if dx < 2 else wood[0])
        for dx in range(-1, 4):
            cv.set(px + dx, T - 2, foam[2] if dx in (0, 2) else foam[1])
    _water_shadow(cv, deck, 2, 2)
    cv.blit(deck, 0, 0)
    return cv


def beach_bank(mask):
    """The low bank in a sea cell under the sand: a lip of wet sand, then the foam the waves leave
    on it; the water shows below. N as cliff_N (1 the bank runs on left, 2 right)."""
    w = BEACH['wet']
    f = BEACH['foam']
    cv = Canvas(T, T)
    cols = _cliff_outline(mask, lambda x: 4 + (1 if math.sin(x * 0.55) > 0.3 else 0))
    for x in range(T):
        d = cols[x]
        for y in range(d):
            cv.set(x, y, w[1] if y < d - 2 else w[0])
        if d > 0:
            cv.set(x, d, f[2] if (x // 3) % 3 else f[1])
            if (x // 2) % 3 == 0:
                cv.set(x, d + 1, f[1])
    return cv


def ice_tile(k):
    ice = SNOW['ice']
    cv = Canvas(T, T, ice[1])
    for y in range(T):
        for x in range(T):
            # long diagonal streaks of lighter ice
            if ((x + y * 2 + k * 11) % 23) < 3:
                cv.set(x, y, ice[2])
    rng = random.Random(700 + k)
    for _ in range(2):
        x, y = rng.randint(4, 22), rng.randint(4, 22)
        for t in range(rng.randint(4, 8)):
            cv.set(x + t, y + t // 2, ice[3])
    # glints: a bright cross
    gx, gy = rng.randint(6, 25), rng.randint(6, 25)
    for d in (-2, -1, 0, 1, 2):
        cv.set(gx + d, gy, (255, 255, 255, 255) if abs(d) < 2 else ice[3])
        cv.set(gx, gy + d, (255, 255, 255, 255) if abs(d) < 2 else ice[3])
    if k == 1:
        cv.line(5, 26, 12, 20, ice[0])
        cv.line(12, 20, 14, 23, ice[0])
    _grid_hint(cv, 'ice')
    return cv


def powder_tile(k):
    """Fresh powder snow for the snow layer's non-ice cells: brighter than the packed ground,
    heaped in small round tufts, each with its shadow under it, and sparkling."""
    s = SNOW['ground']
    ice = SNOW['ice']
    rng = random.Random(800 + k)
    cv = Canvas(T, T, s[3])
    tufts = [(rng.uniform(3, 29), rng.uniform(4, 28), rng.uniform(3.0, 5.0)) for _ in range(9)]
    # Shadows first, a little below each tuft, so the tufts stand on them.
    for cx, cy, r in tufts:
        for x, y, u, v, sx, sy in _ellipse_iter(cx + 0.8, cy + 1.6, r, r * 0.6):
            if 0 <= x < T and 0 <= y < T:
                cv.set(x, y, s[1] if v > 0.35 else s[2])
    for cx, cy, r in tufts:
        for x, y, u, v, sx, sy in _ellipse_iter(cx, cy, r * 0.85, r * 0.5):
            if 0 <= x < T and 0 <= y < T:
                cv.set(x, y, s[3] if v < 0.4 else s[2])
    for _ in range(7):
        x, y = rng.randint(2, 29), rng.randint(2, 29)
        cv.set(x, y, ice[3] if rng.random() < 0.5 else ice[2])
    for _ in range(2):
        gx, gy = rng.randint(5, 26), rng.randint(5, 26)
        for d in (-1, 0, 1):
            cv.set(gx + d, gy, ice[3])
            cv.set(gx, gy + d, ice[3])
        cv.set(gx, gy, (255, 255, 255, 255))
    _grid_hint(cv, 'snow')
    return cv


def metal_tile(k):
    m = PIECES['metal']
    cv = Canvas(T, T, m[1])
    for i in range(T):
        cv.set(i, 0, m[2])
        cv.set(0, i, m[2])
        cv.set(i, T - 1, m[0])
        cv.set(T - 1, i, m[0])
    for (x, y) in ((3, 3), (28, 3), (3, 28), (28, 28)):
        cv.set(x, y, m[3])
        cv.set(x + 1, y + 1, m[0])
    if k == 1:
        for y in range(8, 25, 4):
            cv.hline(8, 23, y, m[0])
            cv.hline(8, 23, y + 1, m[2])
    return cv


# ---------------------------------------------------------------- tile sets

WATER_FPS = 3   # slow: the water should breathe, not flicker


def build_tileset(world):
    ts = TileSet(world)
    gen = GROUND[world]
    tones = GROUND_TONES[world]
    grounds = [gen(world_seed(world, i)) for i in range(4)]
    ts.add('ground', grounds)
    for mask in range(1, 16):
        ts.add('ground_edge_%d' % mask, [with_edges(grounds[0], mask, tones)])
    for m in range(4):
        ts.add('cliff_%d' % m, [CLIFF[world](m, 0), CLIFF[world](m, 1)])
    ts.names['cliff'] = list(ts.names['cliff_3'])
    edges = {m: ts.tiles[ts.names['ground_edge_%d' % m][0]] for m in range(1, 16)}
    if world == 'beach':
        # loose dry sand under the beach's decorations, without the cells' grid: the board
        # shades it (the level's decor layer), which is enough to set it off the path
        ts.add('decor', [decor(world, k, beach_ground(500 + k, grid=False), False) for k in range(4)])
        edges = {m: with_edges(beach_ground(world_seed(world, 0), grid=False), m, tones) for m in range(1, 16)}
    else:
        ts.add('decor', [decor(world, k) for k in range(4)])
    for mask in range(1, 16):
        ts.add('decor_edge_%d' % mask, [decor(world, mask % 4, edges[mask], world != 'beach'),
                                         decor(world, (mask + 2) % 4, edges[mask], world != 'beach')])
    if world == 'grass':
        # a pond for the lily pads: water, the foam line along its banks, a low earth bank
        for f in range(3):
            ts.add('water_frame_%d' % f, [water_tile(f, POND)])
        ts.animate(['water_frame_%d' % f for f in range(3)], WATER_FPS)
        for mask in range(1, 16):
            ts.add('foam_%d' % mask, [foam_tile(mask, 0, POND_FOAM)])
        for m in range(4):
            ts.add('bank_%d' % m, [grass_bank(m)])
        for mask in range(1, 16):
            ts.add('pond_rim_%d' % mask, [pond_rim(mask)])
    if world == 'beach':
        for f in range(3):
            ts.add('water_frame_%d' % f, [water_tile(f, None, v) for v in range(3)])
        ts.animate(['water_frame_%d' % f for f in range(3)], WATER_FPS)
        # the shore's foam washes along with the water; its later frames go by their own
        # names, which only the animation uses
        for mask in range(1, 16):
            names = ['foam_%d' % mask] + ['foam_%d_frame_%d' % (mask, f) for f in (1, 2)]
            for f, name in enumerate(names):
                ts.add(name, [foam_tile(mask, f, None, BEACH['water'][2])])
            ts.animate(names, WATER_FPS)
        for m in range(4):
            ts.add('bank_%d' % m, [beach_bank(m)])
        ts.add('border', [rock_tile(k) for k in range(3)])
        for mask in range(16):
            ts.add('border_%d' % mask, [rock_tile(k, mask) for k in range(3)])
        for mask in range(16):
            ts.add('jetty_%d' % mask, [jetty_tile(mask)])
    if world == 'snow':
        ices = [ice_tile(k) for k in range(3)]
        ts.add('ice', ices)
        ts.add('powder', [powder_tile(0), powder_tile(1)])
        for mask in range(1, 16):
            ts.add('ice_edge_%d' % mask, [with_edges(ices[0], mask, SNOW['ice'])])
    if world == 'moon':
        ts.add('metal', [metal_tile(0), metal_tile(1)])
    # every tile of a world uses exactly that world's colours
    snap = quantizer(TILE_PALETTES[world])
    for t in ts.tiles:
        t.map_colours(snap)
    return ts


def world_seed(world, i):
    return {'grass': 10, 'beach': 20, 'snow': 30, 'moon': 40}[world] + i


# ---------------------------------------------------------------- backgrounds

BW, BH = 704, 416


def _bayer(x, y):
    m = ((0, 8, 2, 10), (12, 4, 14, 6), (3, 11, 1, 9), (15, 7, 13, 5))
    return (m[y % 4][x % 4] + 0.5) / 16.0


def gradient(cv, stops, y0=0, y1=None):
    """Vertical ordered-dither gradient through the given colours."""
    y1 = y1 if y1 is not None else cv.h
    n = len(stops) - 1
    for y in range(y0, y1):
        t = (y - y0) / max(1, (y1 - y0 - 1)) * n
        i = min(int(t), n - 1)
        # mostly flat bands, dithered only where one band hands over to the next
        f = min(1.0, max(0.0, (t - i - 0.5) * 3.0 + 0.5))
        a, b = stops[i], stops[i + 1]
        row = y * cv.w
        for x in range(cv.w):
            cv.px[row + x] = b if _bayer(x, y) < f else a


def background(world):
    cv = Canvas(BW, BH)
    rng = random.Random({'grass': 1, 'beach': 2, 'snow': 3, 'moon': 4}[world])
    if world == 'grass':
        sk = GRASS['sky']
        gradient(cv, [sk[0], sk[1], sk[2], sk[3]])
        # far hills along the bottom, pale with distance
        for layer, (base, amp, col) in enumerate(((330, 18, mix(sk[2], GRASS['ground'][1], 0.35)),
                                                   (365, 14, mix(sk[2], GRASS['ground'][1], 0.6)))):
            for x in range(BW):
                h = base + amp * math.sin(x * 0.012 + layer * 2) + amp * 0.5 * math.sin(x * 0.031 + 1)
                for y in range(int(h), BH):
                    cv.px[y * BW + x] = col
        for x in range(BW):
            for y in range(396, BH):
                cv.px[y * BW + x] = mix(sk[2], GRASS['ground'][0], 0.75)
        # a few far floating islets, hazy with distance, near the board's edges
        for (cx, cy, r) in ((70, 70, 26), (640, 52, 20), (612, 250, 14), (40, 260, 12)):
            top = mix(sk[3], GRASS['ground'][2], 0.5)
            side = mix(sk[3], GRASS['earth'][2], 0.42)
            under = mix(sk[3], GRASS['earth'][1], 0.42)
            for x, y, u, v, sx, sy in _ellipse_iter(cx, cy, r, r * 0.3):
                cv.set(x, y, top)
            for x in range(int(cx - r), int(cx + r) + 1):
                dx = abs(x + 0.5 - cx) / r
                if dx >= 1:
                    continue
                depth = int(r * 0.75 * (1 - dx * dx) ** 0.9) + 1
                y0 = int(cy + r * 0.3 * math.sqrt(1 - dx * dx))
                for y in range(y0, int(cy + depth + 2)):
                    cv.set(x, y, under if y > cy + depth - 2 else side)
        # two birds far off
        for (bx, by) in ((560, 120), (578, 112)):
            bird = mix(sk[0], GRASS['earth'][0], 0.5)
            for dx, dy in ((-2, -1), (-1, 0), (0, 1), (1, 0), (2, -1)):
                cv.set(bx + dx, by + dy, bird)
    elif world == 'beach':
        # the open sea is the water tile itself (frame 0), so the sea and any animated water
        # cells drawn over it match exactly
        snap = quantizer(TILE_PALETTES['beach'])
        tile = water_tile(0)
        tile.map_colours(snap)
        for y in range(BH):
            for x in range(BW):
                cv.px[y * BW + x] = tile.px[(y % T) * T + (x % T)]
    elif world == 'snow':
        sk = SNOW['sky']
        gradient(cv, [sk[0], sk[1], sk[2], sk[3]])
        for layer, (base, amp, col) in enumerate(((300, 40, mix(sk[2], sk[3], 0.4)),
                                                   (350, 25, mix(sk[1], sk[3], 0.7)))):
            for x in range(BW):
                # jagged peaks
                h = base - amp * abs(math.sin(x * 0.009 + layer * 1.7)) - 10 * abs(math.sin(x * 0.05))
                for y in range(int(h), BH):
                    cv.px[y * BW + x] = col
        for _ in range(260):
            x, y = rng.randint(0, BW - 2), rng.randint(0, BH - 2)
            cv.set(x, y, (255, 255, 255, 255))
            if rng.random() < 0.3:
                cv.set(x + 1, y, sk[3])
    else:
        sp = MOON['space']
        gradient(cv, [sp[0], sp[1], sp[2], sp[1]])
        # faint nebula
        for _ in range(6):
            cx, cy, r = rng.uniform(0, BW), rng.uniform(0, BH), rng.uniform(60, 140)
            for x, y, u, v, *_ in _ellipse_iter(cx, cy, r, r * 0.6):
                if 0 <= x < BW and 0 <= y < BH and _bayer(x, y) < 0.35 * (1 - u * u - v * v):
                    cv.px[y * BW + x] = mix(cv.px[y * BW + x], rgba('#5a3a8a'), 0.35)
        for _ in range(320):
            x, y = rng.randint(0, BW - 1), rng.randint(0, BH - 1)
            c = (255, 255, 255, 255) if rng.random() < 0.3 else rgba('#b8c0ff')
            cv.set(x, y, c)
            if rng.random() < 0.06:
                for d in (-1, 1):
                    cv.set(x + d, y, rgba('#8890d0'))
                    cv.set(x, y + d, rgba('#8890d0'))
        # the home planet in the corner
        pl = (rgba('#1a3a6a'), rgba('#2a6ab0'), rgba('#4aa0e0'), rgba('#9ad8ff'))
        shaded_ellipse(cv, 640, 56, 34, 34, pl)
        for x, y, u, v, sx, sy in _ellipse_iter(640, 56, 34, 34):
            if math.sin(u * 5 + v * 3) > 0.6 and shade_index(sx, sy) > 0:
                cv.set(x, y, PIECES['leaf'][shade_index(sx, sy)])
    return cv
