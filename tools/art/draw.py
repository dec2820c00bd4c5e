"""Drawing primitives: an RGBA canvas, shaded shapes, outlines and a PNG writer.

Pure standard library. Colours are (r, g, b, a) tuples with 0-255 channels.
Everything is deterministic: no clocks, no global random state.
"""
import math
import struct
import zlib

CLEAR = (0, 0, 0, 0)

# Light comes from the top left and a little from the viewer.
_LIGHT = (-0.55, -0.65, 0.52)
_LN = math.sqrt(sum(c * c for c in _LIGHT))
LIGHT = tuple(c / _LN for c in _LIGHT)


def rgba(hex_colour, alpha=255):
    h = hex_colour.lstrip('#')
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), alpha)


def mix(a, b, t):
    """Linear blend of two colours, t=0 gives a."""
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


def darken(c, f=0.45, hue_shift=(8, -4, 22)):
    """A darker tone of the same colour, nudged toward plum so it never reads as black."""
    r, g, b, a = c
    return (max(0, min(255, int(r * f) + hue_shift[0])),
            max(0, min(255, int(g * f) + hue_shift[1])),
            max(0, min(255, int(b * f) + hue_shift[2])), 255 if a else 0)


def with_alpha(c, a):
    return (c[0], c[1], c[2], a)


class Canvas:
    def __init__(self, w, h, fill=CLEAR):
        self.w = w
        self.h = h
        self.px = [fill] * (w * h)

    def copy(self):
        c = Canvas(self.w, self.h)
        c.px = list(self.px)
        return c

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y * self.w + x]
        return CLEAR

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = c

    def put(self, x, y, c):
        """Alpha-composite colour c over the pixel."""
        if not (0 <= x < self.w and 0 <= y < self.h):
            return
        a = c[3]
        if a >= 255:
            self.px[y * self.w + x] = c
            return
        if a <= 0:
            return
        i = y * self.w + x
        d = self.px[i]
        da = d[3]
        oa = a + da * (255 - a) // 255
        if oa == 0:
            return
        out = []
        for k in range(3):
            out.append((c[k] * a + d[k] * da * (255 - a) // 255) // oa)
        self.px[i] = (out[0], out[1], out[2], oa)

    def rect(self, x, y, w, h, c, blend=False):
        f = self.put if blend else self.set
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                f(xx, yy, c)

    def hline(self, x0, x1, y, c):
        for x in range(x0, x1 + 1):
            self.set(x, y, c)

    def line(self, x0, y0, x1, y1, c, blend=False):
        f = self.put if blend else self.set
        x0, y0, x1, y1 = int(round(x0)), int(round(y0)), int(round(x1)), int(round(y1))
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        while True:
            f(x0, y0, c)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def blit(self, src, ox, oy, blend=True):
        for y in range(src.h):
            ty = y + oy
            if ty < 0 or ty >= self.h:
                continue
            row = y * src.w
            for x in range(src.w):
                c = src.px[row + x]
                if c[3] == 0:
                    continue
                if blend:
                    self.put(x + ox, ty, c)
                else:
                    self.set(x + ox, ty, c)

    def flip_h(self):
        c = Canvas(self.w, self.h)
        for y in range(self.h):
            row = self.px[y * self.w:(y + 1) * self.w]
            c.px[y * self.w:(y + 1) * self.w] = row[::-1]
        return c

    def crop(self, x, y, w, h):
        c = Canvas(w, h)
        for yy in range(h):
            for xx in range(w):
                c.px[yy * w + xx] = self.get(x + xx, y + yy)
        return c

    def scaled(self, k):
        c = Canvas(self.w * k, self.h * k)
        for y in range(c.h):
            sy = y // k
            for x in range(c.w):
                c.px[y * c.w + x] = self.px[sy * self.w + x // k]
        return c

    def map_colours(self, fn):
        self.px = [fn(p) if p[3] else p for p in self.px]

    def key(self):
        return tuple(self.px)


# ---------------------------------------------------------------- shapes

def _ellipse_iter(cx, cy, rx, ry, angle=0.0):
    """Yield (x, y, u, v) for pixels whose centre lies in the ellipse; u, v in -1..1 local."""
    if rx <= 0 or ry <= 0:
        return
    ca, sa = math.cos(angle), math.sin(angle)
    r = max(rx, ry) + 1
    for y in range(int(math.floor(cy - r)), int(math.ceil(cy + r)) + 1):
        for x in range(int(math.floor(cx - r)), int(math.ceil(cx + r)) + 1):
            dx = x + 0.5 - cx
            dy = y + 0.5 - cy
            u = (dx * ca + dy * sa) / rx
            v = (-dx * sa + dy * ca) / ry
            if u * u + v * v <= 1.0:
                yield x, y, u, v, dx / rx, dy / ry


def ellipse(cv, cx, cy, rx, ry, c, angle=0.0, blend=False, clip=None):
    f = cv.put if blend else cv.set
    for x, y, *_ in _ellipse_iter(cx, cy, rx, ry, angle):
        if clip is None or clip(x, y):
            f(x, y, c)


def shade_index(nx, ny, bias=0.0, thresholds=(0.12, 0.5, 0.86)):
    """Map a screen-space normal (nx, ny in -1..1) to a tone index 0 (shadow) .. 3 (highlight)."""
    d2 = nx * nx + ny * ny
    nz = math.sqrt(max(0.0, 1.0 - min(1.0, d2)))
    lum = nx * LIGHT[0] + ny * LIGHT[1] + nz * LIGHT[2] + bias
    if lum < thresholds[0]:
        return 0
    if lum < thresholds[1]:
        return 1
    if lum < thresholds[2]:
        return 2
    return 3


def shaded_ellipse(cv, cx, cy, rx, ry, tones, angle=0.0, bias=0.0, clip=None,
                   thresholds=(0.12, 0.5, 0.86)):
    """Fill an ellipse lit from the top left using 4 tones (shadow, base, light, highlight)."""
    for x, y, u, v, sx, sy in _ellipse_iter(cx, cy, rx, ry, angle):
        if clip is not None and not clip(x, y):
            continue
        t = shade_index(sx, sy, bias, thresholds)
        cv.set(x, y, tones[t])


def circle(cv, cx, cy, r, c, blend=False):
    ellipse(cv, cx, cy, r, r, c, blend=blend)


def ring(cv, cx, cy, r_out, r_in, c, blend=False):
    f = cv.put if blend else cv.set
    ro2, ri2 = r_out * r_out, r_in * r_in
    for y in range(int(cy - r_out - 1), int(cy + r_out + 2)):
        for x in range(int(cx - r_out - 1), int(cx + r_out + 2)):
            d2 = (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2
            if ri2 <= d2 <= ro2:
                f(x, y, c)


def polygon(cv, pts, c, blend=False):
    """Scanline fill of a simple polygon given as [(x, y), ...] in pixel units."""
    f = cv.put if blend else cv.set
    ys = [p[1] for p in pts]
    n = len(pts)
    for y in range(int(math.floor(min(ys))), int(math.ceil(max(ys))) + 1):
        yc = y + 0.5
        xs = []
        for i in range(n):
            x0, y0 = pts[i]
            x1, y1 = pts[(i + 1) % n]
            if (y0 <= yc < y1) or (y1 <= yc < y0):
                xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
        xs.sort()
        for i in range(0, len(xs) - 1, 2):
            for x in range(int(math.ceil(xs[i] - 0.5)), int(math.floor(xs[i + 1] - 0.5)) + 1):
                f(x, y, c)


def thick_line(cv, x0, y0, x1, y1, r, c, blend=False):
    steps = max(1, int(math.hypot(x1 - x0, y1 - y0) * 2))
    for i in range(steps + 1):
        t = i / steps
        circle(cv, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, r, c, blend=blend)


def rounded_rect(cv, x, y, w, h, r, c, blend=False):
    f = cv.put if blend else cv.set
    for yy in range(y, y + h):
        for xx in range(x, x + w):
            # distance to the inner rectangle
            dx = max(x + r - (xx + 0.5), 0, (xx + 0.5) - (x + w - r))
            dy = max(y + r - (yy + 0.5), 0, (yy + 0.5) - (y + h - r))
            if dx * dx + dy * dy <= r * r:
                f(xx, yy, c)


# ---------------------------------------------------------------- outlines

def outline(cv, colour_fn=None, fixed=None, diagonal=False):
    """Draw a 1-pixel outline around every opaque region, outside it.

    The outline takes a darkened tone of the neighbouring pixel (or `fixed`)."""
    src = cv.px
    w, h = cv.w, cv.h
    out = list(src)
    fn = colour_fn or darken
    nbrs = [(1, 0), (-1, 0), (0, 1), (0, -1)]
    if diagonal:
        nbrs += [(1, 1), (-1, 1), (1, -1), (-1, -1)]
    for y in range(h):
        for x in range(w):
            if src[y * w + x][3] >= 128:
                continue
            best = None
            for dx, dy in nbrs:
                xx, yy = x + dx, y + dy
                if 0 <= xx < w and 0 <= yy < h:
                    p = src[yy * w + xx]
                    if p[3] >= 128:
                        best = p
                        break
            if best is not None:
                out[y * w + x] = fixed if fixed is not None else fn(best)
    cv.px = out


def drop_shadow(cv, colour, dx=0, dy=1):
    """Paint `colour` where the shape moved by (dx, dy) would be and the pixel is clear."""
    src = list(cv.px)
    w, h = cv.w, cv.h
    for y in range(h):
        for x in range(w):
            if src[y * w + x][3]:
                continue
            sx, sy = x - dx, y - dy
            if 0 <= sx < w and 0 <= sy < h and src[sy * w + sx][3] >= 128:
                cv.px[y * w + x] = colour


# ---------------------------------------------------------------- PNG

def png_bytes(w, h, rows_rgba):
    """Encode RGBA rows (each a bytes object of w*4) as a PNG."""
    def chunk(tag, data):
        return (struct.pack('>I', len(data)) + tag + data +
                struct.pack('>I', zlib.crc32(tag + data) & 0xffffffff))
    raw = bytearray()
    for row in rows_rgba:
        raw.append(0)
        raw.extend(row)
    ihdr = struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr) +
            chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def canvas_rows(cv):
    w = cv.w
    for y in range(cv.h):
        row = bytearray()
        for p in cv.px[y * w:(y + 1) * w]:
            if p[3] == 0:
                row.extend(b'\x00\x00\x00\x00')
            else:
                row.extend(bytes(p))
        yield bytes(row)


def save_png(cv, path):
    with open(path, 'wb') as f:
        f.write(png_bytes(cv.w, cv.h, canvas_rows(cv)))


def read_png(path):
    """Minimal reader for 8-bit RGBA PNGs (used by the preview tools only)."""
    with open(path, 'rb') as f:
        data = f.read()
    pos = 8
    idat = b''
    w = h = 0
    while pos < len(data):
        n = struct.unpack('>I', data[pos:pos + 4])[0]
        tag = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + n]
        if tag == b'IHDR':
            w, h = struct.unpack('>II', body[:8])
        elif tag == b'IDAT':
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    cv = Canvas(w, h)
    stride = w * 4
    prev = bytearray(stride)
    i = 0
    for y in range(h):
        ft = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        if ft == 1:
            for k in range(4, stride):
                line[k] = (line[k] + line[k - 4]) & 255
        elif ft == 2:
            for k in range(stride):
                line[k] = (line[k] + prev[k]) & 255
        elif ft == 3:
            for k in range(stride):
                left = line[k - 4] if k >= 4 else 0
                line[k] = (line[k] + ((left + prev[k]) >> 1)) & 255
        elif ft == 4:
            for k in range(stride):
                a = line[k - 4] if k >= 4 else 0
                b = prev[k]
                c = prev[k - 4] if k >= 4 else 0
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[k] = (line[k] + pred) & 255
        elif ft != 0:
            raise ValueError('unsupported PNG filter %d' % ft)
        for x in range(w):
            cv.px[y * w + x] = tuple(line[x * 4:x * 4 + 4])
        prev = line
    return cv
