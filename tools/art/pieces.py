"""Board pieces other than the rabbit: squirrel, crab, carriers, belts, buttons, obstacles,
clouds, the hole and the score particle."""
import math
import random

from draw import (Canvas, rgba, shaded_ellipse, ellipse, outline, darken, mix, with_alpha, circle,
                  polygon, thick_line, rounded_rect, shade_index, _ellipse_iter, drop_shadow)
from palette import PIECES, SHADOW, GLOW
from rabbit import Pose, render_rig, JUMP_POSES, FACINGS, FW, FH, GX, GY, ORIGIN
from sheet import Sheet

SQ = PIECES['squirrel']
CREAM = PIECES['cream']
EYE = PIECES['eye']


# ---------------------------------------------------------------- squirrel

def _sq_eye(r, x, y, pose):
    X, Y = r.pt(x, y)
    X, Y = int(math.floor(X)), int(math.floor(Y))
    if pose.eyes == 'closed':
        r.cv.set(X, Y + 1, EYE[1])
        r.cv.set(X + 1, Y + 1, EYE[1])
    else:
        r.cv.set(X, Y, EYE[3])
        r.cv.set(X, Y + 1, EYE[0])
        r.cv.set(X + 1, Y, EYE[0])
        r.cv.set(X + 1, Y + 1, EYE[0])


def _tail_sway(pose):
    return {'up': 0.0, 'back': -1.2, 'perk': 0.6, 'twitch': 1.0, 'droop': 0.0}[pose.ears]


TAIL = tuple(mix(c, (255, 226, 180, 255), 0.3) for c in SQ)      # lighter than the body


def _squirrel(r, pose, facing):
    """Tail first, on its own; the body and head go on a layer of their own with an outline, so
    a dark line always parts the body from the (lighter) tail behind it."""
    sw = _tail_sway(pose)
    body = Canvas(r.cv.w, r.cv.h)
    b = type(r)(body, r.p, r.m)
    if facing in ('right', 'left'):
        r.blob(-6.5 + sw * 0.3, -6.5, 3.6, 4.6, TAIL, bias=0.05)
        r.blob(-9.5 + sw * 0.6, -12.5, 4.3, 5.2, TAIL, bias=0.05)
        r.blob(-8.5 + sw, -19.0, 4.2, 3.7, TAIL, bias=0.08)
        r.blob(-4.6 + sw, -21.0, 2.8, 2.5, TAIL, bias=0.12)
        b.blob(0, -6.2, 5.2, 5.6, SQ)
        clip = _clip(b, 0, -6.2, 5.2, 5.6)
        b.blob(2.2, -5.6, 2.8, 3.9, CREAM, clip=clip)
        b.blob(0.2, -1.2, 3.8, 1.5, SQ, bias=-0.1)
        b.blob(4.4, -6.2, 1.4, 1.3, SQ)                           # paw at the chest
        b.blob(3.6, -12.2, 4.6, 4.1, SQ)
        b.ear(1.6, -15.2, -0.05, 4.4, 1.4, SQ)
        b.blob(7.0, -11.2, 2.0, 1.6, CREAM)
        b.dot(8.9, -12.0, EYE[1])
        _sq_eye(b, 4.8, -13.6, pose)
    elif facing == 'down':
        r.blob(5.6, -9.5 + sw * 0.2, 4.2, 6.2, TAIL, bias=0.05)
        r.blob(6.6 + sw * 0.5, -17.5, 4.2, 4.2, TAIL, bias=0.08)
        r.blob(4.0 + sw * 0.5, -21.0, 2.6, 2.2, TAIL, bias=0.1)
        b.blob(-0.5, -6.2, 5.4, 5.6, SQ)
        clip = _clip(b, -0.5, -6.2, 5.4, 5.6)
        b.blob(-0.5, -5.2, 3.2, 4.0, CREAM, clip=clip)
        b.blob(-3.2, -1.2, 2.2, 1.4, SQ, bias=-0.1)
        b.blob(2.2, -1.2, 2.2, 1.4, SQ, bias=-0.1)
        b.ear(-3.6, -15.5, -0.25, 4.4, 1.4, SQ)
        b.ear(2.6, -15.5, 0.25, 4.4, 1.4, SQ)
        b.blob(-0.5, -12.2, 5.0, 4.2, SQ)
        b.blob(-0.5, -10.4, 2.6, 1.8, CREAM)
        b.dot(-0.6, -11.5, EYE[1])
        _sq_eye(b, -3.6, -13.4, pose)
        _sq_eye(b, 1.4, -13.4, pose)
    else:
        # from behind: the tail rises on the right, clear of the head; the round head with its
        # two tufted ears sits in the middle, so the back view reads at a glance
        r.blob(5.8 + sw * 0.3, -5.0, 3.8, 4.4, TAIL, bias=0.05)
        r.blob(8.2 + sw * 0.6, -11.6, 3.9, 4.8, TAIL, bias=0.08)
        r.blob(7.2 + sw, -18.2, 3.6, 3.2, TAIL, bias=0.12)
        r.blob(4.2 + sw, -20.6, 2.3, 2.0, TAIL, bias=0.15)
        b.blob(-1.5, -6.2, 5.2, 5.6, SQ, bias=-0.05)
        b.blob(-4.0, -1.2, 2.2, 1.4, SQ, bias=-0.1)
        b.blob(1.2, -1.2, 2.2, 1.4, SQ, bias=-0.1)
        for yy in (-8.0, -6.0, -4.0):
            b.dot(-1.6, yy, SQ[0])                            # the dark stripe down the back
        _part_onto(r.cv, body)
        # the head on a layer of its own, parted from the shoulders
        body = Canvas(r.cv.w, r.cv.h)
        b = type(r)(body, r.p, r.m)
        b.ear(-4.6, -15.6, -0.3, 5.4, 1.5, SQ)
        b.ear(1.4, -15.6, 0.3, 5.4, 1.5, SQ)
        b.blob(-1.6, -13.0, 4.9, 4.0, SQ, bias=-0.02)
        for (x, y) in ((-6.0, -20.6), (2.8, -20.6)):
            b.dot(x, y, SQ[0])                                # darker ear tufts
    _part_onto(r.cv, body)


def _part_onto(cv, layer):
    """Blit `layer` onto `cv` with a dark line where it lies over what is already there (the
    sprite's own outline goes round the whole later)."""
    solid = [p[3] for p in layer.px]
    outline(layer)
    for i, p in enumerate(layer.px):
        if p[3] and not solid[i] and not cv.px[i][3]:
            layer.px[i] = (0, 0, 0, 0)
    cv.blit(layer, 0, 0)


def _clip(r, x, y, rx, ry):
    cx, cy = r.pt(x, y)
    rx *= r.p.sx
    ry *= r.p.sy
    return lambda px, py: ((px + 0.5 - cx) / rx) ** 2 + ((py + 0.5 - cy) / ry) ** 2 <= 1


def squirrel_sheet():
    sh = Sheet('squirell', FW, FH, ORIGIN)

    def rr(f, **kw):
        return render_rig(f, Pose(**kw), _squirrel, shadow_rx=7.5)
    for f in FACINGS:
        sh.add('idle_' + f, [rr(f), rr(f, ears='twitch', sy=0.97), rr(f),
                             rr(f, ears='perk', eyes='closed')], 4, True)
        sh.add('jump_' + f, [rr(f, **p) for p in JUMP_POSES], 15, False)
        sh.add('focus_' + f, [rr(f, lift=l, glow=True, ears='perk', shadow=0.9) for l in (1, 2, 3, 3)],
               12, False)
        sh.add('de_focus_' + f, [rr(f, lift=l, shadow=0.95) for l in (2, 1, 0)], 12, False)
    return sh


# ---------------------------------------------------------------- crab

CRAB = PIECES['crab']
CLAW = PIECES['crab_claw']
FACE_VEC = {'right': (1, 0), 'left': (-1, 0), 'down': (0, 1), 'up': (0, -1)}


def crab_frame(facing, claw=0.0, step=0, lift=0, glow=False, raise_claws=0.0, sway=0, eyes=(0, 0),
               claw_bob=(0, 0)):
    """A wide orange crab seen from above and a little in front, filling its cell: big darker
    pincers and eye stalks show its facing. `step` sets the legs (two rows that take turns),
    `sway` shifts the body sideways by whole pixels (the scuttle), `eyes` lowers each eye
    stalk by pixels (a twitch) and `claw_bob` lifts each claw on its own."""
    m = -1 if facing == 'left' else 1
    side = facing in ('right', 'left')
    # Seen from the front or back a crab scuttles to the sides of the picture; seen from the
    # side, up and down it, so the sway goes along the body's own axis.
    sx, sy = (0, sway) if side else (sway, 0)
    cx, cy = GX - (1.5 * m if side else 0) + sx, GY - 9 - lift + sy * 0.5
    cv = Canvas(FW, FH)
    shell = Canvas(FW, FH)

    def X(x):
        return cx + m * x

    def leg(x0, y0, x1, y1):
        kx, ky = (x0 + x1) / 2, min(y0, y1) - 1.4          # a knee, so the legs bend
        thick_line(cv, X(x0), cy + y0, X(kx), cy + ky, 0.8, CRAB[0])
        thick_line(cv, X(kx), cy + ky, X(x1), cy + y1, 0.6, CRAB[0])
        cv.set(int(X(x1)), int(cy + y1), CRAB[1])

    # legs: the rows take turns, a raised foot reaching out while the others push; the feet
    # stay on the ground under the body's sway
    for k in range(3):
        ph = (step + k) % 2
        if side:
            leg(-5 + k * 3.5, 5, -7.5 + k * 3.5 - ph * 1.5 - sx, 8.5 - ph * 0.8)
            leg(-7, -3 + k * 3, -12.5 - ph * 0.8, -1 + k * 3.2 - ph * 1.2 - sy * 0.5)
        else:
            for sgn in (-1, 1):
                leg(sgn * 7.5, -1 + k * 2.6, sgn * (12.8 + ph * 0.8) - sx, 1.5 + k * 2.6 - ph * 1.6)

    front = Canvas(FW, FH)      # claws held out toward the viewer go over the shell
    mouths = []                 # each pincer's mouth and the tip of its upper finger

    def claw_at(ax, ay, kx, ky, open_dir, bob=0):
        to = front if facing == 'down' else cv
        ky -= bob
        dx, dy = open_dir[0] * m, open_dir[1]
        ln = math.hypot(dx, dy)
        dx, dy = dx / ln, dy / ln
        px, py = -dy, dx
        thick_line(to, X(ax), cy + ay, X(kx), cy + ky, 1.3, CLAW[0])
        # the claw is longer along its fingers than across them
        shaded_ellipse(to, X(kx), cy + ky, 4.4, 3.4, CLAW, angle=math.atan2(dy, dx), bias=0.05)
        # the pincer's mouth: a wedge from the claw's tip, opening and closing
        bx, by = X(kx) - dx * 0.5, cy + ky - dy * 0.5
        w = 1.3 + claw * 1.6
        mouths.append(([(bx + px * 0.4, by + py * 0.4), (bx - px * 0.4, by - py * 0.4),
                        (bx + dx * 5 - px * w, by + dy * 5 - py * w), (bx + dx * 5 + px * w, by + dy * 5 + py * w)],
                       (bx + dx * 2.6 - px * (w + 0.9), by + dy * 2.6 - py * (w + 0.9))))

    rc = raise_claws
    b0, b1 = claw_bob
    if facing == 'down':
        # held up at the shell's sides, the pincers open outward and up
        claw_at(-6.5, 2.5, -10.2 - rc * 0.3, 1.5 - rc * 3, (-1, -0.7), b0)
        claw_at(6.5, 2.5, 10.2 + rc * 0.3, 1.5 - rc * 3, (1, -0.7), b1)
        stalks = [(-3, -5.5), (3, -5.5)]
    elif facing == 'up':
        claw_at(-6.5, -3, -9.2 - rc * 0.3, -8.5 - rc * 2, (-0.3, -1), b0)
        claw_at(6.5, -3, 9.2 + rc * 0.3, -8.5 - rc * 2, (0.3, -1), b1)
        stalks = [(-3, -6), (3, -6)]
    else:
        claw_at(6, -2, 11.2 + rc * 0.3, -4.5 - rc * 3, (1, -0.2), b0)
        claw_at(6, 2.5, 11.6 + rc * 0.3, 3 - rc * 2, (1, 0.2), b1)
        stalks = [(3, -5.5), (6.5, -4.5)]
    back = facing == 'up'
    # eye stalks: a stem with a white eye on top (from behind, only the stems and the eyes' backs)
    for i, (x, y) in enumerate(stalks):
        ex, ey = int(X(x)), int(cy + y) + eyes[i]
        for k in range(1, 4 - eyes[i]):
            shell.set(ex, ey - k, CRAB[0])
        for (dx, dy) in ((0, -4), (1, -4), (0, -5), (1, -5), (0, -6), (1, -6)):
            shell.set(ex + dx - (1 if m < 0 and side else 0), ey + dy,
                      CRAB[2] if back else (255, 255, 255, 255))
        if not back:
            px = ex + (1 if m > 0 else -1) if side else ex + (1 if x > 0 else 0)
            shell.set(px, ey - 5, EYE[0])
            shell.set(px, ey - 4, EYE[0])
    shaded_ellipse(shell, cx, cy, 10.5 if not side else 9.5, 7.2, CRAB)
    # spots on the shell, and its rim toward the viewer
    for (a, b) in ((-3.5, -2.5), (3.5, -2.5), (0, -4.5), (-6, 0), (6, 0)):
        shell.set(int(X(a)), int(cy + b), CRAB[3])
    for x, y, u, v, *_ in _ellipse_iter(cx, cy + 0.5, 9.5 if not side else 8.5, 6.2):
        if v > 0.8:
            shell.set(x, y + 1, CRAB[0])
    if facing == 'down':
        # a small mouth under the eyes
        shell.set(int(cx) - 1, int(cy + 3), CRAB[0])
        shell.set(int(cx), int(cy + 4), CRAB[0])
        shell.set(int(cx) + 1, int(cy + 3), CRAB[0])
    elif side:
        shell.set(int(X(7)), int(cy + 2), CRAB[0])
        shell.set(int(X(7.5)), int(cy + 3), CRAB[0])
    cv.blit(shell, 0, 0)
    _part_onto(cv, front)
    # The mouths are cut last, through whatever lies under the claws, so the sand shows
    # between the fingers; a light coral tip on the upper finger.
    for wedge, (tx, ty) in mouths:
        polygon(cv, wedge, (0, 0, 0, 0))
        if cv.get(int(tx), int(ty))[3]:
            cv.set(int(tx), int(ty), CLAW[3])
    outline(cv, fixed=GLOW if glow else None)
    f = Canvas(FW, FH)
    ellipse(f, GX + sx, GY + 0.5, 12.5, 3, SHADOW)
    f.blit(cv, 0, 0)
    return f


# The scuttle: the body sways a pixel to each side and bobs, the leg rows take turns and
# the claws bob one after the other.
CRAB_WALK = [dict(step=0, sway=0, lift=0, claw_bob=(1, 0)), dict(step=1, sway=1, lift=1, claw_bob=(0, 1)),
             dict(step=0, sway=0, lift=0, claw_bob=(1, 0)), dict(step=1, sway=-1, lift=1, claw_bob=(0, 1))]
# Idle: the claws open and close, and each eye stalk dips once.
CRAB_IDLE = [dict(claw=0.0), dict(claw=0.6), dict(claw=0.2, eyes=(1, 0)), dict(claw=0.7, eyes=(0, 1))]


def crab_sheet():
    sh = Sheet('crab', FW, FH, ORIGIN)
    for f in FACINGS:
        sh.add('idle_' + f, [crab_frame(f, **p) for p in CRAB_IDLE], 4, True)
        sh.add('jump_' + f, [crab_frame(f, 0.3, **p) for p in CRAB_WALK], 12, True)
        sh.add('focus_' + f, [crab_frame(f, 0.8, lift=1, glow=True, raise_claws=r) for r in (0.5, 1.2, 1.5)],
               12, False)
        sh.add('de_focus_' + f, [crab_frame(f, 0.4, raise_claws=r) for r in (1.0, 0.4)], 12, False)
    return sh


# The crab's lane mark: a pair of chevrons on the ground beside the crab, pointing the way its
# next step walks. They wear the crab's own colours, the leading one its shell orange and the
# trailing one its claws' red, each lit along its upper stroke, so the mark reads as the
# crab's and not as a rotator's white arrow; the saturated fill stands off pale sand and foam
# as well as blue water, and a solid 1 px dark outline with a soft shadow under it keeps the
# edge sharp on both. Drawn for "right" and turned pixel for pixel.
CRAB_SHELL = PIECES['crab']
LANE_MARK_SIZE = 20
LANE_EDGE = rgba('#5a1a26')
LANE_SHADOW = (60, 20, 30, 110)
# One chevron, 3 px strokes, 11 rows tall: (x, y) cells of its face, tip at the right.
_CHEVRON = [(k + d, k) for k in range(6) for d in range(3)] + \
    [(k + d, 10 - k) for k in range(5) for d in range(3)]
_CHEVRON_STEP = 7        # from one chevron's tail to the next one's


def _turn(x, y, direction, n=LANE_MARK_SIZE):
    if direction == 'right':
        return x, y
    if direction == 'left':
        return n - 1 - x, y
    if direction == 'down':
        return n - 1 - y, x
    return y, n - 1 - x          # up


def lane_mark_frame(direction, k):
    cv = Canvas(LANE_MARK_SIZE, LANE_MARK_SIZE)
    x0, y0 = 2 + k, 5
    # trailing chevron first; each gets its own outline, so a dark line parts the two
    for n, tones in enumerate((CLAW, CRAB_SHELL)):
        chevron = Canvas(LANE_MARK_SIZE, LANE_MARK_SIZE)
        for (x, y) in _CHEVRON:
            # the upper stroke faces the light from the top left, its crest the brightest
            c = tones[1] if y > 5 else tones[3] if x == y else tones[2]
            chevron.set(*_turn(x0 + _CHEVRON_STEP * n + x, y0 + y, direction), c)
        outline(chevron, fixed=LANE_EDGE)
        cv.blit(chevron, 0, 0, blend=False)
    # the shadow falls a pixel down the screen, whichever way the mark points
    drop_shadow(cv, LANE_SHADOW, 0, 1)
    return cv


def lane_mark_sheet():
    """`right`, `left`, `up`, `down`: the chevrons nudge a pixel forward and back, 2 frames at
    3 fps, so the mark reads as a way to go without pulling the eye."""
    sh = Sheet('crab_lane', LANE_MARK_SIZE, LANE_MARK_SIZE, (LANE_MARK_SIZE // 2, LANE_MARK_SIZE // 2))
    for d in FACINGS:
        sh.add(d, [lane_mark_frame(d, 0), lane_mark_frame(d, 1)], 3, True)
    return sh


# ---------------------------------------------------------------- logs

WOOD = PIECES['wood']
WEND = PIECES['woodend']


def _bark(theta, along, phase):
    """Bark pattern on the cylinder: grooves running along the log, a few knots."""
    t = (theta / math.pi + phase) % 1.0
    groove = (t * 5) % 1.0 < 0.22
    return groove, False


def log_frame(cells, horizontal, phase=0.0):
    L = cells * 32
    w, h = (L, 32) if horizontal else (32, L)
    cv = Canvas(w, h)
    rad = 9.0
    cen = 16
    a0, a1 = 3, L - 4        # along-axis extent
    for along in range(a0, a1):
        for across in range(int(cen - rad), int(cen + rad) + 1):
            v = (across + 0.5 - cen) / rad
            if abs(v) > 1:
                continue
            # round the two ends a little
            end_d = min(along - a0, a1 - 1 - along)
            if end_d < 2 and abs(v) > 0.75 + end_d * 0.12:
                continue
            nx, ny = (0.0, v) if horizontal else (v, 0.0)
            t = shade_index(nx * 0.9, ny * 0.9 - 0.1)
            theta = math.asin(max(-1, min(1, v)))
            groove, knot = _bark(theta, along // 3, phase)
            c = WOOD[t]
            if groove:
                c = WOOD[max(0, t - 1)]
            if knot and abs(v) < 0.8:
                c = WOOD[0]
            x, y = (along, across) if horizontal else (across, along)
            cv.set(x, y, c)
    # knots sit at fixed places on the bark and turn with it
    rng = random.Random(cells * 10 + horizontal)
    for i in range(cells * 2):
        along = a0 + 6 + i * (a1 - a0 - 12) / max(1, cells * 2 - 1) + rng.uniform(-2, 2)
        theta = rng.uniform(0, 2 * math.pi) + phase * 2 * math.pi
        if math.cos(theta) < 0.25:
            continue
        across = cen + math.sin(theta) * (rad - 2)
        for da, dc, c in ((0, 0, WOOD[0]), (1, 0, WOOD[0]), (2, 0, WOOD[1]), (0, -1, WOOD[3]), (1, -1, WOOD[2]), (-1, 0, WOOD[1]), (0, 1, WOOD[1]), (1, 1, WOOD[0])):
            x, y = (int(along) + da, int(across) + dc) if horizontal else (int(across) + dc, int(along) + da)
            if cv.get(x, y)[3]:
                cv.set(x, y, c)
    # a sawn face with rings at both ends, so the log looks the same either way round
    for end in (a0 + 2, a1 - 2):
        if horizontal:
            fx, fy, frx, fry = end, cen, 2.6, rad - 0.5
        else:
            fx, fy, frx, fry = cen, end, rad - 0.5, 3.2
        for x, y, u, vv, sx, sy in _ellipse_iter(fx, fy, frx, fry):
            d = math.sqrt(u * u + vv * vv)
            ring_i = int(d * 3.2)
            c = WEND[2] if ring_i % 2 == 0 else WEND[1]
            if d > 0.82:
                # the bark's rim round the face, lit on the top left
                c = WOOD[2] if sx + sy < -0.3 else WOOD[1]
            if d < 0.2:
                c = WEND[0]
            cv.set(x, y, c)
    outline(cv)
    f = Canvas(w, h)
    if horizontal:
        ellipse(f, L / 2, cen + rad - 0.5, L / 2 - 3, 3, SHADOW)
    else:
        ellipse(f, cen + 1, L - 6, rad + 1.5, 3, SHADOW)
    f.blit(cv, 0, 0)
    return f


def log_sheets():
    out = []
    for horizontal, base in ((True, 'wood_horisontal'), (False, 'wood_vertical')):
        for cells in (2, 3, 4):
            name = base if cells == 2 else '%s_%d' % (base, cells)
            w, h = (cells * 32, 32) if horizontal else (32, cells * 32)
            sh = Sheet(name, w, h, (16, 16), columns=7 if horizontal else 8)
            sh.add('default', [log_frame(cells, horizontal)], 1, False)
            sh.add('roll', [log_frame(cells, horizontal, p / 6.0) for p in range(6)], 20, False)
            out.append(sh)
    return out


# ---------------------------------------------------------------- carriers

def _ripple(cv, cx, cy, rx, ry, a):
    for x, y, u, v, *_ in _ellipse_iter(cx, cy, rx, ry):
        if u * u + v * v > 0.8:
            cv.put(x, y, (220, 250, 255, a))


def lily_frame(k):
    """Frame 0 rides high on a tight ripple; frame 1 dips a pixel, flattens a little and pushes
    the ripple out, so the 2 fps loop is a gentle bob."""
    cv = Canvas(32, 32)
    dip = k
    if k == 0:
        _ripple(cv, 16, 17.5, 14.2, 11.6, 80)
    else:
        _ripple(cv, 16, 18.5, 15.6, 12.8, 95)
        _ripple(cv, 16, 18.5, 13.2, 10.6, 45)
    leaf = PIECES['leaf']
    pad = Canvas(32, 32)
    cy = 16 + dip
    shaded_ellipse(pad, 16, cy, 13 + dip * 0.3, 11 - dip * 0.6, leaf, bias=0.1 - dip * 0.06)
    # the notch
    polygon(pad, [(16, cy), (27, cy - 6), (29, cy - 1)], (0, 0, 0, 0))
    # veins
    for a in range(0, 360, 45):
        r = math.radians(a + 15)
        pad_line = [(16 + math.cos(r) * t * 11, cy + math.sin(r) * t * (9 - dip * 0.5)) for t in (0.25, 0.85)]
        x0, y0 = pad_line[0]
        x1, y1 = pad_line[1]
        if pad.get(int(x1), int(y1))[3]:
            pad.line(x0, y0, x1, y1, leaf[1])
    circle(pad, 16, cy, 1.5, leaf[0])
    # a wet glint that slides as the pad tips
    pad.set(9 + dip, cy - 6, leaf[3])
    pad.set(10 + dip, cy - 6, leaf[3])
    pad.set(8 + dip, cy - 5, leaf[3])
    outline(pad)
    cv.blit(pad, 0, 0)
    return cv


RING_CX, RING_CY = 16, 19          # the ring sits low in its cell, so a rabbit sits in it
RING_RX, RING_RY, RING_HOLE = 13.5, 9.5, 0.5


def _ring(k):
    """The ring itself, outlined, for bob frame k (frame 1 rides a pixel lower): a torus seen
    at the board's slant, four red and four white bands, each tube lit from the top left with a
    bright highlight along its upper-left crest and the far side's inner wall in shade."""
    red, white = PIECES['ring'], PIECES['white']
    cy = RING_CY + k
    rr = Canvas(32, 32)
    mid = (1 + RING_HOLE) / 2
    half = (1 - RING_HOLE) / 2
    for x, y, u, v, sx, sy in _ellipse_iter(RING_CX, cy, RING_RX, RING_RY):
        d = math.sqrt(u * u + v * v)
        if d < RING_HOLE:
            continue
        ang = math.atan2(v, u)
        band = int(((ang + math.pi) / (2 * math.pi)) * 8 + 0.5) % 2
        tones = red if band else white
        m = (d - mid) / half                  # -1 on the inner edge .. 1 on the outer
        nx, ny = u / d * m, v / d * m * 1.3
        t = shade_index(nx, ny, 0.02, (0.1, 0.48, 0.9))
        # the inside of the far half faces the viewer and the light's back: in shade
        if v < 0 and m < -0.25:
            t = min(t, 1)
        rr.set(x, y, tones[t])
    # a glint along the crest of the upper-left quarter, white at its brightest
    for a in range(196, 256, 4):
        r = math.radians(a)
        gx = int(RING_CX + math.cos(r) * RING_RX * (mid + 0.08))
        gy = int(cy + math.sin(r) * RING_RY * (mid + 0.08))
        if rr.get(gx, gy)[3]:
            rr.set(gx, gy, (255, 255, 255, 255) if 212 <= a <= 240 else red[3])
    outline(rr)
    return rr


def ring_frame(k, part='whole'):
    """A swim ring bobbing on the water; `part` 'front' keeps only the half in front of its
    hole, which the board draws over a rabbit sitting in the ring."""
    rr = _ring(k)
    if part == 'front':
        front = Canvas(32, 32)
        for y in range(RING_CY + k, 32):
            for x in range(32):
                front.set(x, y, rr.get(x, y))
        return front
    cv = Canvas(32, 32)
    cy = RING_CY + k
    # the water it displaces: a soft dark ring under it and a light ripple that grows as it dips
    for x, y, u, v, *_ in _ellipse_iter(RING_CX + 0.5, cy + 1.5, RING_RX + 0.5, RING_RY + 0.5):
        cv.put(x, y, (20, 50, 90, 70))
    _ripple(cv, RING_CX, cy + 1, RING_RX + 1.6 + k, RING_RY + 1.4 + k * 0.8, 90 - 25 * k)
    cv.blit(rr, 0, 0)
    return cv


def platform_frame(k, on=True):
    cv = Canvas(32, 32)
    metal = PIECES['metal']
    ellipse(cv, 16, 28, 13, 3, SHADOW)
    plate = Canvas(32, 32)
    rounded_rect(plate, 2, 3, 28, 24, 5, metal[1])
    rounded_rect(plate, 3, 4, 26, 21, 4, metal[2])
    rounded_rect(plate, 5, 6, 22, 17, 3, metal[1])
    plate.hline(5, 26, 4, metal[3])
    # side of the plate, facing the viewer
    for x in range(4, 28):
        plate.set(x, 26, metal[0])
        plate.set(x, 27, metal[0])
    light = PIECES['cyan'] if on else PIECES['metal']
    spots = [(7, 8), (24, 8), (24, 21), (7, 21)]
    for i, (x, y) in enumerate(spots):
        c = light[3] if (on and i == k % 4) else (light[2] if on else metal[0])
        plate.rect(x, y, 2, 2, c)
    # grip lines
    for y in (11, 14, 17):
        plate.hline(10, 21, y, metal[0])
        plate.hline(10, 21, y + 1, metal[2])
    outline(plate)
    cv.blit(plate, 0, 0)
    return cv


def carrier_sheets():
    lily = Sheet('lily', 32, 32, (16, 16))
    lily.add('default', [lily_frame(0), lily_frame(1)], 2, True)
    ringsh = Sheet('swim_ring', 32, 32, (16, 16))
    ringsh.add('default', [ring_frame(0), ring_frame(1)], 2, True)
    ringsh.add('front', [ring_frame(0, 'front'), ring_frame(1, 'front')], 2, True)
    plat = Sheet('platform', 32, 32, (16, 16))
    plat.add('default', [platform_frame(k) for k in range(4)], 6, True)
    plat.add('stop', [platform_frame(0, on=False)], 1, False)
    return [lily, ringsh, plat]


# ---------------------------------------------------------------- conveyor belts

SIDE_PT = {'L': (0.0, 16.0), 'R': (32.0, 16.0), 'U': (16.0, 0.0), 'D': (16.0, 32.0)}
CODES = ["LR", "RL", "UD", "DU", "LU", "LD", "RU", "RD", "UL", "UR", "DL", "DR"]


def _belt_param(code, x, y):
    """Return (s, d, length): distance along the belt path from its entry and signed offset."""
    a, b = code[0], code[1]
    ax, ay = SIDE_PT[a]
    bx, by = SIDE_PT[b]
    if (a, b) in (('L', 'R'), ('R', 'L'), ('U', 'D'), ('D', 'U')):
        dx, dy = bx - ax, by - ay
        L = math.hypot(dx, dy)
        ux, uy = dx / L, dy / L
        s = (x - ax) * ux + (y - ay) * uy
        d = -(x - ax) * uy + (y - ay) * ux
        return s, d, L
    # quarter turn around the corner shared by the two sides
    corner = (bx if a in 'UD' else ax, ay if a in 'UD' else by)
    cx, cy = (0.0 if 'L' in code else 32.0), (0.0 if 'U' in code else 32.0)
    r = math.hypot(x - cx, y - cy)
    ang_p = math.atan2(y - cy, x - cx)
    ang_a = math.atan2(ay - cy, ax - cx)
    ang_b = math.atan2(by - cy, bx - cx)
    sweep = ang_b - ang_a
    while sweep > math.pi:
        sweep -= 2 * math.pi
    while sweep < -math.pi:
        sweep += 2 * math.pi
    rel = ang_p - ang_a
    while rel > math.pi:
        rel -= 2 * math.pi
    while rel < -math.pi:
        rel += 2 * math.pi
    t = rel / sweep
    L = abs(sweep) * 16.0
    d = (r - 16.0) * (1 if sweep > 0 else -1)
    return t * L, d, L


def belt_frame(code, phase):
    cv = Canvas(32, 32)
    metal = PIECES['metal']
    amber = PIECES['amber']
    half = 11.0
    for y in range(32):
        for x in range(32):
            s, d, L = _belt_param(code, x + 0.5, y + 0.5)
            if s < -0.5 or s > L + 0.5 or abs(d) > half:
                continue
            ad = abs(d)
            if ad > half - 2.0:
                c = metal[2] if (d < 0) == (code[0] in 'LU') else metal[0]
                c = metal[2] if ad > half - 1 else metal[1]
                cv.set(x, y, c)
                continue
            # chevrons pointing along the travel; a whole number of them per cell so
            # chained belts line up
            period = L / max(1, round(L / 8.0))
            u = (s + ad * 0.7 - phase * period) % period
            if u < 2.6:
                c = amber[2] if u < 1.3 else amber[1]
            else:
                c = (36, 32, 56, 255) if int(s) % 2 else (44, 38, 66, 255)
            cv.set(x, y, c)
    return cv


def conveyor_sheet():
    sh = Sheet('conveyor', 32, 32, (16, 16))
    for code in CODES:
        sh.add(code, [belt_frame(code, k / 4.0) for k in range(4)], 8, True)
    return sh


# ---------------------------------------------------------------- buttons and rotators

def button_frame(kind, pressed):
    cv = Canvas(32, 32)
    metal = PIECES['metal']
    tones = PIECES['amber'] if kind == 'switch' else PIECES['cyan']
    ellipse(cv, 16, 22, 13, 7, metal[0])
    ellipse(cv, 16, 21, 12.5, 6.5, metal[1])
    ellipse(cv, 16, 20, 11, 5.5, metal[2])
    cap = Canvas(32, 32)
    top = 17 if pressed else 13
    if not pressed:
        for y in range(top, 21):
            ellipse(cap, 16, y, 8, 4, tones[0])
    shaded_ellipse(cap, 16, top, 8, 4.2, tones if not pressed else (tones[0], tones[0], tones[1], tones[1]))
    glyph = tones[3] if not pressed else tones[2]
    if kind == 'switch':
        # two arrows, one each way
        for x in range(12, 20):
            cap.set(x, top - 1, glyph)
            cap.set(x, top + 1, glyph)
        cap.set(18, top - 2, glyph)
        cap.set(13, top + 2, glyph)
    else:
        for (x, y) in ((17, -3), (16, -2), (15, -1), (16, -1), (17, -1), (16, 0), (15, 1), (14, 2)):
            cap.set(x, top + y, glyph)
    outline(cap)
    cv.blit(cap, 0, 0)
    return cv


def button_sheets():
    out = []
    for kind, name in (('switch', 'switch_button'), ('energy', 'energy_button')):
        sh = Sheet(name, 32, 32, (16, 16))
        sh.add('default', [button_frame(kind, False)], 1, False)
        sh.add('pressed', [button_frame(kind, True)], 1, False)
        out.append(sh)
    return out


ARROW = [(-6, -2), (1, -2), (1, -6), (8, 0), (1, 6), (1, 2), (-6, 2)]


ROTATOR_EDGE = (46, 30, 58, 255)   # plum-dark, so the arrow reads on pale sky and water


def rotator_frame(direction, k, moon):
    cv = Canvas(32, 32)
    col = PIECES['cyan'] if moon else PIECES['white']
    edge = darken(col[0], 0.3) if moon else ROTATOR_EDGE
    a = 150 if k == 0 else 210
    for i in range(12):
        ang = i * math.pi / 6 + (k * math.pi / 12)
        x = 16 + math.cos(ang) * 12.5
        y = 16 + math.sin(ang) * 12.5
        if i % 2 == 0:
            # each dash sits on a dark underside so the ring shows over white foam too
            cv.put(int(x), int(y) + 1, with_alpha(edge, 150))
            cv.put(int(x) + 1, int(y) + 1, with_alpha(edge, 150))
            cv.put(int(x), int(y), with_alpha(col[2], a + 30))
            cv.put(int(x) + 1, int(y), with_alpha(col[1], a + 30))
    rot = {'right': 0, 'down': math.pi / 2, 'left': math.pi, 'up': -math.pi / 2}[direction]
    pts = [(16 + px * math.cos(rot) - py * math.sin(rot), 16 + px * math.sin(rot) + py * math.cos(rot))
           for px, py in ARROW]
    arrow = Canvas(32, 32)
    polygon(arrow, pts, with_alpha(col[2], 255))
    # the arrow's face stays a little see-through; its 1 px dark outline is solid
    arrow.map_colours(lambda p: with_alpha(p, min(255, a + 45)) if p[3] else p)
    outline(arrow, fixed=edge, diagonal=True)
    cv.blit(arrow, 0, 0)
    return cv


def rotator_sheets():
    out = []
    for moon, name in ((False, 'rotator'), (True, 'rotator_moon')):
        sh = Sheet(name, 32, 32, (16, 16))
        for d in FACINGS:
            sh.add(d, [rotator_frame(d, 0, moon), rotator_frame(d, 1, moon)], 2, True)
        out.append(sh)
    return out
