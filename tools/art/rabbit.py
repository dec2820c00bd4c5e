"""The rabbit: a small rig of shaded ellipses posed per frame (squash, stretch, lift, ears).

Three looks share the rig: the meadow rabbit, the moon rabbit (glass helmet, air tank) and the
snow rabbit (red scarf, plus the snowed-in shell and its breaking free).
"""
import math

from draw import Canvas, shaded_ellipse, ellipse, outline, darken, with_alpha, _ellipse_iter
from palette import PIECES, SHADOW, GLOW
from sheet import Sheet

FW, FH = 32, 48
GX, GY = 16, 44          # ground point of the feet in the frame
ORIGIN = (16, 32)        # cell centre inside the frame

FUR = PIECES['fur']
CREAM = PIECES['cream']
PINK = PIECES['pink']
EYE = PIECES['eye']
TEAR = PIECES['tear']


class Pose:
    def __init__(self, sx=1.0, sy=1.0, lift=0.0, ears='up', eyes='open', tear=-1,
                 sink=None, shake=0.0, glow=False, shadow=1.0):
        self.sx, self.sy, self.lift = sx, sy, lift
        self.ears, self.eyes, self.tear = ears, eyes, tear
        self.sink = sink        # clip everything below this frame row (into the hole)
        self.shake = shake      # horizontal offset in pixels
        self.glow = glow        # hover outline
        self.shadow = shadow    # size of the ground shadow (0 hides it)


class Rig:
    """Maps local rig coordinates (feet at 0,0; y up negative) to frame pixels."""

    def __init__(self, cv, pose, mirror=1):
        self.cv, self.p, self.m = cv, pose, mirror

    def pt(self, x, y):
        p = self.p
        return (GX + p.shake + self.m * x * p.sx, GY + y * p.sy - p.lift)

    def blob(self, x, y, rx, ry, tones, angle=0.0, bias=0.0, clip=None):
        cx, cy = self.pt(x, y)
        shaded_ellipse(self.cv, cx, cy, rx * self.p.sx, ry * self.p.sy, tones,
                       angle * self.m, bias, clip)

    def ear(self, bx, by, angle, length, width, outer, inner=None):
        a = angle
        cx = bx + math.sin(a) * length / 2
        cy = by - math.cos(a) * length / 2
        self.blob(cx, cy, width, length / 2, outer, angle=a)
        if inner is not None:
            ix = bx + math.sin(a) * length * 0.55
            iy = by - math.cos(a) * length * 0.55
            self.blob(ix, iy, width * 0.45, length * 0.32, inner, angle=a, bias=0.3)

    def dot(self, x, y, c):
        X, Y = self.pt(x, y)
        self.cv.set(int(math.floor(X)), int(math.floor(Y)), c)


def _ear_angles(pose, side):
    """Ear lean per pose: (near, far) for side view, (left, right) for front/back."""
    if side:
        base = {'up': (-0.22, -0.42), 'back': (-0.7, -0.85), 'droop': (-1.85, -2.05),
                'twitch': (0.05, -0.42), 'perk': (-0.05, -0.25)}[pose.ears]
        return base
    spread = {'up': 0.16, 'back': 0.05, 'droop': 1.9, 'twitch': 0.16, 'perk': 0.1}[pose.ears]
    if pose.ears == 'twitch':
        return (-spread - 0.3, spread)
    return (-spread, spread)


def _ear_len(pose):
    return {'up': 11, 'back': 10, 'droop': 8.5, 'twitch': 11, 'perk': 12}[pose.ears]


def _eyes(r, pose, spots):
    """Draw the eyes at the given local spots according to the expression."""
    for (x, y) in spots:
        X, Y = r.pt(x, y)
        X, Y = int(math.floor(X)), int(math.floor(Y))
        if pose.eyes == 'open':
            r.cv.set(X, Y, EYE[3])
            r.cv.set(X, Y + 1, EYE[0])
            r.cv.set(X + 1, Y, EYE[1])
            r.cv.set(X + 1, Y + 1, EYE[0])
        elif pose.eyes == 'closed':
            r.cv.set(X, Y + 1, EYE[1])
            r.cv.set(X + 1, Y + 1, EYE[1])
        elif pose.eyes == 'happy':
            r.cv.set(X, Y + 1, EYE[1])
            r.cv.set(X + 1, Y, EYE[1])
            r.cv.set(X + 2, Y + 1, EYE[1])
        elif pose.eyes == 'cry':
            r.cv.set(X, Y, EYE[1])
            r.cv.set(X + 1, Y + 1, EYE[1])
            r.cv.set(X - 1 + 0, Y + 2, TEAR[2])
            r.cv.set(X + 1, Y + 2, TEAR[1])


def _tears(r, pose, spots):
    if pose.tear < 0:
        return
    for i, (x, y) in enumerate(spots):
        X, Y = r.pt(x, y)
        X, Y = int(math.floor(X)), int(math.floor(Y))
        for k in range(2):
            ph = (pose.tear + k * 2 + i) % 4
            ty = Y + 3 + ph * 2
            tx = X + (1 if i % 2 else 0) + (ph // 2) * (1 if i % 2 else -1)
            r.cv.set(tx, ty, TEAR[2])
            r.cv.set(tx, ty + 1, TEAR[1])


def _side(r, pose, look):
    near, far = _ear_angles(pose, True)
    L = _ear_len(pose)
    fur = FUR
    if look == 'moon':
        # air tank on the back
        r.blob(-6.5, -10, 2.6, 4.2, PIECES['suit'])
    r.ear(1.2, -15.5, far, L - 1, 1.9, tuple(darken(c, 0.85, (0, 0, 0)) for c in fur))
    r.blob(-8, -7, 3, 3, CREAM)                                   # tail puff
    r.blob(-1.5, -6.5, 8, 6.5, fur)                               # body
    r.blob(-3.5, -5.5, 4.8, 4.4, fur, bias=0.08)                  # haunch
    body_clip = _clip_ellipse(r, -1.5, -6.5, 8, 6.5)
    r.blob(3.2, -5, 4.2, 4.2, CREAM, clip=body_clip)              # belly
    r.blob(-1.5, -1.3, 5, 1.7, fur, bias=-0.1)                    # hind foot
    r.blob(5.2, -1.3, 2.1, 1.5, CREAM)                            # front paw
    if look == 'snow':
        r.blob(3.5, -8.6, 4.2, 1.8, PIECES['scarf'])
        r.blob(-0.5, -6.6, 1.3, 2.6, PIECES['scarf'], angle=0.5)
    if look == 'moon':
        r.blob(4.2, -8.4, 4.5, 1.6, PIECES['suit'])
    r.blob(6, -13, 5.6, 5.1, fur)                                 # head
    r.ear(3.6, -16.5, near, L, 2.3, fur, PINK)
    r.blob(9.6, -11.4, 2.7, 2.2, CREAM)                           # muzzle
    r.dot(11.8, -12.6, PINK[0])                                   # nose
    r.dot(6.8, -10.2, PINK[2])                                    # blush
    _eyes(r, pose, [(7.6, -14.6)])
    _tears(r, pose, [(7.6, -14.6)])


def _front(r, pose, look):
    le, re = _ear_angles(pose, False)
    L = _ear_len(pose)
    r.ear(-2.6, -16.2, le, L, 2.3, FUR, PINK)
    r.ear(2.6, -16.2, re, L, 2.3, FUR, PINK)
    r.blob(0, -6.5, 7.6, 6.5, FUR)
    body_clip = _clip_ellipse(r, 0, -6.5, 7.6, 6.5)
    r.blob(0, -5.2, 4.6, 4.6, CREAM, clip=body_clip)
    r.blob(-3.6, -1.3, 2.6, 1.6, CREAM)
    r.blob(3.6, -1.3, 2.6, 1.6, CREAM)
    if look == 'snow':
        r.blob(0, -8.6, 5.6, 1.9, PIECES['scarf'])
        r.blob(3.2, -6.0, 1.4, 2.6, PIECES['scarf'], angle=0.15)
    if look == 'moon':
        r.blob(0, -8.4, 5.8, 1.7, PIECES['suit'])
        r.dot(-0.5, -5.2, PIECES['cyan'][2])
    r.blob(0, -13, 6.3, 5.3, FUR)
    r.blob(0, -10.8, 3.2, 2.1, CREAM)
    r.dot(-0.6, -11.9, PINK[0])
    r.dot(0.4, -11.9, PINK[0])
    r.dot(-4.6, -10.6, PINK[2])
    r.dot(4.0, -10.6, PINK[2])
    spots = [(-3.4, -14.6), (1.8, -14.6)]
    _eyes(r, pose, spots)
    _tears(r, pose, spots)


def _back(r, pose, look):
    le, re = _ear_angles(pose, False)
    L = _ear_len(pose)
    if look == 'moon':
        r.blob(0, -9, 4.2, 4.4, PIECES['suit'])
    r.blob(0, -6.5, 7.6, 6.5, FUR)
    if look == 'moon':
        r.blob(0, -9.5, 3.6, 3.6, PIECES['suit'])
        r.dot(-0.5, -9.5, PIECES['cyan'][2])
    if look == 'snow':
        r.blob(0, -8.6, 5.6, 1.9, PIECES['scarf'])
        r.blob(-2.4, -6.2, 1.4, 2.8, PIECES['scarf'], angle=-0.2)
    r.blob(-3.6, -1.3, 2.6, 1.6, FUR, bias=-0.1)
    r.blob(3.6, -1.3, 2.6, 1.6, FUR, bias=-0.1)
    r.blob(0, -13, 6.2, 5.3, FUR, bias=-0.05)
    r.ear(-2.6, -16.2, le, L, 2.3, FUR)
    r.ear(2.6, -16.2, re, L, 2.3, FUR)
    r.blob(0, -3.6, 3.1, 3.0, CREAM)                              # tail puff
    _tears(r, pose, [(-5.5, -14.5), (4.5, -14.5)])


def _clip_ellipse(r, x, y, rx, ry):
    cx, cy = r.pt(x, y)
    rx *= r.p.sx
    ry *= r.p.sy

    def inside(px, py):
        dx = (px + 0.5 - cx) / rx
        dy = (py + 0.5 - cy) / ry
        return dx * dx + dy * dy <= 1.0
    return inside


def _helmet(cv, r, facing):
    """Glass dome over head and ears, drawn translucent with a bright rim and a glint."""
    hx, hy = (6, -13) if facing in ('right', 'left') else (0, -13)
    cx, cy = r.pt(hx if facing != 'up' else 0, -17.5)
    rx, ry = 8.2 * r.p.sx, 11.2 * r.p.sy
    glass = PIECES['glass']
    pts = list(_ellipse_iter(cx, cy, rx, ry))
    inside = {(x, y) for x, y, *_ in pts}
    for x, y, u, v, sx, sy in pts:
        edge = any((x + dx, y + dy) not in inside for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        if edge:
            cv.put(x, y, with_alpha(glass[2], 230))
        else:
            cv.put(x, y, with_alpha(glass[1], 70))
    gx, gy = int(cx - rx * 0.55), int(cy - ry * 0.6)
    for dx, dy in ((0, 0), (0, 1), (1, -1), (0, 2)):
        cv.set(gx + dx, gy + dy, glass[3])


def render_rig(facing, pose, draw, after=None, shadow_rx=8.5):
    """Pose a rig drawn by `draw(rig, pose, facing)`, outline it and add its ground shadow."""
    body = Canvas(FW, FH)
    mirror = -1 if facing == 'left' else 1
    r = Rig(body, pose, mirror)
    draw(r, pose, facing)
    if after is not None:
        after(body, r, facing)
    if pose.sink is not None:
        for y in range(int(pose.sink), FH):
            for x in range(FW):
                body.set(x, y, (0, 0, 0, 0))
    if pose.sink is not None and sum(1 for p in body.px if p[3]) < 6:
        body = Canvas(FW, FH)
    if pose.glow:
        outline(body, fixed=GLOW)
    else:
        outline(body)
    frame = Canvas(FW, FH)
    if pose.shadow > 0:
        s = pose.shadow
        ellipse(frame, GX, GY + 0.5, shadow_rx * s, 2.6 * s, SHADOW)
    frame.blit(body, 0, 0)
    return frame


def render(facing, pose, look='plain'):
    """One frame of the rabbit: 32x48, feet on the cell's lower part."""
    def draw(r, pose, facing):
        if facing in ('right', 'left'):
            _side(r, pose, look)
        elif facing == 'down':
            _front(r, pose, look)
        else:
            _back(r, pose, look)
    return render_rig(facing, pose, draw, _helmet if look == 'moon' else None)


# ---------------------------------------------------------------- animations

def idle(facing, look):
    return [render(facing, Pose(), look),
            render(facing, Pose(sx=1.03, sy=0.96), look),
            render(facing, Pose(), look),
            render(facing, Pose(ears='twitch'), look)]


# wind-up (3 frames in place), stretched hop (5 frames, travel), landing squash
JUMP_POSES = [
    dict(sx=1.06, sy=0.92, ears='up'),
    dict(sx=1.12, sy=0.84, ears='back'),
    dict(sx=1.16, sy=0.78, ears='back'),
    dict(sx=0.88, sy=1.16, lift=4, ears='back', shadow=0.8),
    dict(sx=0.92, sy=1.1, lift=9, ears='back', shadow=0.6),
    dict(sx=0.97, sy=1.04, lift=11, ears='perk', shadow=0.55),
    dict(sx=0.97, sy=1.05, lift=8, ears='perk', shadow=0.6),
    dict(sx=1.0, sy=1.0, lift=3, ears='up', shadow=0.85),
    dict(sx=1.14, sy=0.84, ears='back'),
]


def jump(facing, look, crying=False):
    out = []
    for p in JUMP_POSES:
        pose = Pose(**p)
        if crying:
            pose.eyes = 'cry'
        out.append(render(facing, pose, look))
    return out


def jump_hole(facing, look):
    out = [render(facing, Pose(**p), look) for p in JUMP_POSES[:8]]
    # drop into the hole: clip at the hole's lip while sinking
    lip = GY - 9
    dust = PIECES['cream']
    for k, depth in enumerate((5, 11, 17)):
        f = render(facing, Pose(sx=0.9, sy=1.05, lift=-depth, ears='perk', sink=lip, shadow=0), look)
        # a puff of dust at the rim as the rabbit drops in
        spread = 4 + k * 3
        for dx, dy in ((-spread, 0), (spread, 0), (-spread + 2, -2 - k), (spread - 2, -2 - k)):
            f.set(GX + dx, lip - 1 + dy, dust[1] if k < 2 else dust[0])
            if k < 2:
                f.set(GX + dx + (1 if dx > 0 else -1), lip - 1 + dy, dust[2])
        out.append(f)
    return out


def cry(facing, look):
    return [render(facing, Pose(ears='droop', eyes='cry', tear=t, shake=(0, 0.6, 0, -0.6)[t],
                                sy=(1.0, 0.97, 1.0, 0.97)[t]), look) for t in range(4)]


def focus(facing, look):
    return [render(facing, Pose(lift=l, glow=True, ears=e, eyes='open', shadow=0.9), look)
            for l, e in ((1, 'up'), (2, 'perk'), (3, 'perk'), (3, 'perk'))]


def de_focus(facing, look):
    return [render(facing, Pose(lift=l, ears='up', shadow=0.95), look) for l in (2, 1, 0)]


FACINGS = ('right', 'left', 'up', 'down')


def add_standard(sheet, look):
    for f in FACINGS:
        sheet.add('idle_' + f, idle(f, look), 4, True)
        sheet.add('jump_' + f, jump(f, look), 15, False)
        sheet.add('jump_hole_' + f, jump_hole(f, look), 15, False)
        sheet.add('cry_' + f, cry(f, look), 6, True)
        sheet.add('focus_' + f, focus(f, look), 12, False)
        sheet.add('de_focus_' + f, de_focus(f, look), 12, False)


# ---------------------------------------------------------------- snowed in

SNOWC = PIECES['snow']


# where the face shows through the snow, per facing: (x, y, rx, ry) in rig coordinates
_WINDOW = {'down': (-0.8, -13.6, 5.6, 3.4), 'right': (7.4, -13.4, 4.6, 3.4),
           'left': (7.4, -13.4, 4.6, 3.4), 'up': None}


def _rabbit_under(facing, pose):
    """The snow rabbit itself, unoutlined, on its own canvas (the shell is laid over it)."""
    cv = Canvas(FW, FH)
    r = Rig(cv, pose, -1 if facing == 'left' else 1)
    if facing in ('right', 'left'):
        _side(r, pose, 'snow')
    elif facing == 'down':
        _front(r, pose, 'snow')
    else:
        _back(r, pose, 'snow')
    return cv, r


def _shell(cv, dx=0.0, eyes_open=True, cracks=0, facing='down', ears='up'):
    """One rounded drift of snow over the rabbit: its ears stick out of the top and its face looks out of a hollow on the facing side; from behind the tail shows."""
    pose = Pose(ears=ears, eyes='open' if eyes_open else 'closed', shake=dx)
    under, r = _rabbit_under(facing, pose)
    m = r.m
    lean = {'right': 1.5, 'left': 1.5, 'down': 0.0, 'up': 0.0}[facing]
    # the drift: one low dome with a couple of side lumps, flat on the ground (no snowman balls)
    lumps = [(lean, -8.4, 11.8, 9.2, 0.0), (lean - 7.5, -3.2, 5.2, 3.6, 0.05),
             (lean + 7.8, -2.8, 4.6, 3.3, -0.05), (lean - 3.0, -13.4, 6.6, 3.8, 0.08)]
    snow = Canvas(FW, FH)
    for (x, y, rx, ry, bias) in lumps:
        cx, cy = r.pt(x, y)
        for px, py, u, v, sx, sy in _ellipse_iter(cx, cy, rx, ry):
            if py > GY:
                continue
            # light from the top left, in frame space (mirroring must not move the light)
            t = _tone(sx, sy, bias)
            if snow.get(px, py)[3] == 0 or t > SNOWC.index(snow.get(px, py)):
                snow.set(px, py, SNOWC[t])
    win = _WINDOW[facing]
    hole = set()
    if win is not None:
        wx, wy = r.pt(win[0], win[1])
        hole = {(x, y) for x, y, *_ in _ellipse_iter(wx, wy, win[2], win[3])}
    out = under.copy()
    # the ears above the drift keep showing; everything else of the rabbit is under the snow
    # except inside the face hollow
    for y in range(FH):
        for x in range(FW):
            s = snow.get(x, y)
            if s[3] and (x, y) not in hole:
                out.set(x, y, s)
    # the hollow's rim: a lip of bright snow along its top, a shadow of the drift on the face
    for (x, y) in hole:
        if (x, y - 1) not in hole and snow.get(x, y - 1)[3]:
            out.set(x, y - 1, SNOWC[3])
            if under.get(x, y)[3]:
                out.set(x, y, darken(under.get(x, y), 0.8, (0, 0, 6)))
        if (x, y + 1) not in hole and snow.get(x, y + 1)[3]:
            out.set(x, y + 1, SNOWC[0])
        if not under.get(x, y)[3]:
            out.set(x, y, FUR[0])
    if facing == 'up':
        # seen from behind: the tail puff pokes out low on the drift
        shaded_ellipse(out, GX + dx - 0.5, GY - 4.5, 2.8, 2.5, CREAM)
    # a few sparkles and the cracks
    for (x, y) in ((-6, -11), (5, -6), (-3, -4)):
        X, Y = r.pt(x + lean, y)
        if out.get(int(X), int(Y)) in SNOWC[1:3]:
            out.set(int(X), int(Y), (255, 255, 255, 255))
    cx, cy = r.pt(lean, -8.0)
    crack_lines = [((-4, -2), (-1, 2), (-3, 5)), ((3, -3), (5, 1), (3, 4)),
                   ((-6, -8), (-4, -5), (-5, -2)), ((-8, 1), (-6, 4))]
    for line in crack_lines[:cracks]:
        for (x0, y0), (x1, y1) in zip(line, line[1:]):
            cv_line = (cx + x0, cy + y0, cx + x1, cy + y1)
            out.line(*cv_line, SNOWC[0])
    cv.blit(out, 0, 0)


def _tone(sx, sy, bias):
    from draw import shade_index
    return shade_index(sx, sy, bias)


def snow_idle(facing):
    frames = []
    for eyes, ears in ((True, 'up'), (True, 'up'), (True, 'twitch'), (False, 'up')):
        cv = Canvas(FW, FH)
        _shell(cv, eyes_open=eyes, facing=facing, ears=ears)
        outline(cv)
        f = Canvas(FW, FH)
        ellipse(f, GX, GY + 0.5, 10, 3, SHADOW)
        f.blit(cv, 0, 0)
        frames.append(f)
    return frames


def snow_free(facing):
    frames = []
    # 0-1: the shell shakes and cracks
    for k, dx in enumerate((-1, 1)):
        cv = Canvas(FW, FH)
        _shell(cv, dx=dx, cracks=2 + k * 2, facing=facing)
        outline(cv)
        f = Canvas(FW, FH)
        ellipse(f, GX, GY + 0.5, 10, 3, SHADOW)
        f.blit(cv, 0, 0)
        frames.append(f)
    # 2-5: chunks fly apart and melt away, the rabbit shakes itself out
    chunks = [(-7, -12, -1.5, -1.2), (7, -12, 1.5, -1.0), (-9, -3, -1.6, 0.3),
              (9, -3, 1.6, 0.4), (0, -20, 0.2, -1.6)]
    for step in range(4):
        base = render(facing, Pose(ears='perk' if step < 3 else 'up', eyes='closed' if step < 2 else 'open',
                                   shake=(1, -1, 0.5, 0)[step], sy=(0.9, 0.95, 1.02, 1.0)[step]), 'snow')
        cv = Canvas(FW, FH)
        t = step + 1
        size = max(0.6, 3.2 - step * 0.8)
        for (x, y, vx, vy) in chunks:
            px = GX + x + vx * t * 2.2
            py = GY + y + vy * t * 2.0 + 0.5 * t * t
            shaded_ellipse(cv, px, py, size, size * 0.85, SNOWC)
        if step < 3:
            outline(cv)
        base.blit(cv, 0, 0)
        frames.append(base)
    return frames


def build(look, name):
    sheet = Sheet(name, FW, FH, ORIGIN)
    add_standard(sheet, look)
    if look == 'snow':
        for f in FACINGS:
            sheet.add('snow_idle_' + f, snow_idle(f), 4, True)
            sheet.add('snow_free_' + f, snow_free(f), 12, False)
    return sheet
