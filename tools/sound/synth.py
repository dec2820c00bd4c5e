"""Chip-style synthesis primitives on plain lists of floats (-1.0 .. 1.0).

Every generator takes per-sample frequency lists so that sweeps, vibrato and
arpeggio steps all go through one phase accumulator and never click.
Nothing here draws random numbers unless it is handed a seeded generator.
"""

import math

SR = 44100


def n_of(seconds):
    """Sample count of a duration, never zero."""
    return max(1, int(round(seconds * SR)))


# ---------------------------------------------------------------- frequency

def const(freq, n):
    return [float(freq)] * n


def sweep_exp(f0, f1, n):
    """Exponential glide: equal musical steps per unit of time."""
    if n <= 1:
        return [float(f0)] * n
    ratio = math.log(f1 / f0) / (n - 1)
    return [f0 * math.exp(ratio * i) for i in range(n)]


def sweep_lin(f0, f1, n):
    if n <= 1:
        return [float(f0)] * n
    step = (f1 - f0) / (n - 1)
    return [f0 + step * i for i in range(n)]


def glide(points, n):
    """Piecewise exponential path through (time_fraction, freq) points."""
    out = []
    for k in range(len(points) - 1):
        t0, f0 = points[k]
        t1, f1 = points[k + 1]
        a = int(round(t0 * n))
        b = n if k == len(points) - 2 else int(round(t1 * n))
        out.extend(sweep_exp(f0, f1, max(0, b - a)))
    return out[:n] + [points[-1][1]] * (n - len(out))


def steps(freqs, ratios, rate_hz):
    """Fast chip arpeggio: multiply by ratios[k], advancing k at rate_hz."""
    hold = max(1, int(SR / rate_hz))
    return [f * ratios[(i // hold) % len(ratios)] for i, f in enumerate(freqs)]


def vibrato(freqs, rate_hz, depth, delay=0.0):
    """Frequency wobble of +-depth (fraction), fading in after delay seconds."""
    d0 = n_of(delay) if delay > 0 else 0
    ramp = n_of(0.08)
    w = 2.0 * math.pi * rate_hz / SR
    out = []
    for i, f in enumerate(freqs):
        if i < d0:
            out.append(f)
            continue
        amount = depth * min(1.0, (i - d0) / ramp)
        out.append(f * (1.0 + amount * math.sin(w * (i - d0))))
    return out


# -------------------------------------------------------------- oscillators

def _phases(freqs, phase=0.0):
    inv = 1.0 / SR
    out = []
    ph = phase
    for f in freqs:
        out.append(ph)
        ph += f * inv
        ph -= math.floor(ph)
    return out


def _blep(t, dt):
    """Polynomial band-limited step residual; softens aliasing of edges."""
    if t < dt:
        x = t / dt
        return x + x - x * x - 1.0
    if t > 1.0 - dt:
        x = (t - 1.0) / dt
        return x * x + x + x + 1.0
    return 0.0


def square(freqs, duty=0.5):
    """Zero-mean pulse wave (no DC thump when an envelope opens or closes).

    Edges are band-limited so high notes and sweeps do not fold back into
    out-of-tune whistles; the tone stays square and bright.
    """
    duties = duty if isinstance(duty, list) else None
    d = duty if duties is None else 0.5
    inv = 1.0 / SR
    out = []
    for i, ph in enumerate(_phases(freqs)):
        if duties is not None:
            d = duties[i]
        dt = min(0.5, freqs[i] * inv)
        v = 1.0 if ph < d else -1.0
        t2 = ph - d
        if t2 < 0.0:
            t2 += 1.0
        v += _blep(ph, dt) - _blep(t2, dt)
        # v swings -1..1 around a mean of 2d-1; centre it, then fit to +-1.
        out.append((v - (2.0 * d - 1.0)) / (2.0 * max(d, 1.0 - d)))
    return out


def triangle(freqs, levels=0):
    """Triangle wave; levels > 0 quantises it like a chip's stepped DAC."""
    out = []
    for ph in _phases(freqs, 0.25):
        v = 4.0 * ph - 1.0 if ph < 0.5 else 3.0 - 4.0 * ph
        if levels:
            v = round(v * levels / 2.0) / (levels / 2.0)
        out.append(v)
    return out


def sine(freqs):
    tau = 2.0 * math.pi
    return [math.sin(tau * ph) for ph in _phases(freqs)]


def noise_white(n, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def noise_lfsr(n, rate_hz, short=False, seed=1):
    """15-bit shift-register noise clocked at rate_hz; short mode is metallic."""
    reg = seed & 0x7FFF or 1
    tap = 6 if short else 1
    acc = 0.0
    step = rate_hz / SR
    out = []
    for _ in range(n):
        acc += step
        while acc >= 1.0:
            acc -= 1.0
            bit = (reg ^ (reg >> tap)) & 1
            reg = (reg >> 1) | (bit << 14)
        out.append(1.0 if reg & 1 else -1.0)
    return out


# ---------------------------------------------------------------- envelopes

def env_points(points, n):
    """Piecewise-linear envelope through (seconds, level); holds the last."""
    out = [0.0] * n
    pts = [(int(round(t * SR)), lv) for t, lv in points]
    for k in range(len(pts) - 1):
        a, la = pts[k]
        b, lb = pts[k + 1]
        span = max(1, b - a)
        for i in range(max(0, a), min(n, b)):
            out[i] = la + (lb - la) * (i - a) / span
    last_t, last_l = pts[-1]
    for i in range(max(0, last_t), n):
        out[i] = last_l
    return out


def env_adsr(n, attack, decay, sustain, gate, release):
    """Classic ADSR; gate is when the release starts (seconds)."""
    a = max(attack, 0.001)
    pts = [(0.0, 0.0), (a, 1.0), (a + decay, sustain)]
    g = max(gate, a + decay)
    pts += [(g, sustain), (g + release, 0.0)]
    return env_points(pts, n)


def env_decay(n, attack, tau):
    """Fast attack, exponential fall with time constant tau seconds."""
    a = max(1, n_of(attack))
    k = 1.0 / (tau * SR)
    return [i / a if i < a else math.exp(-(i - a) * k) for i in range(n)]


def fade_edges(x, fade_in=0.002, fade_out=0.008):
    """Raised-cosine ramps so a sound starts and ends on exact silence."""
    n = len(x)
    fi = min(n // 2, n_of(fade_in))
    fo = min(n // 2, n_of(fade_out))
    y = list(x)
    for i in range(fi):
        y[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(fo):
        y[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    if n:
        y[0] = 0.0
        y[-1] = 0.0
    return y


# ------------------------------------------------------------------ filters

def lowpass(x, cutoff):
    """One-pole low-pass; cutoff may be a number or a per-sample list."""
    out = []
    y = 0.0
    if isinstance(cutoff, list):
        for v, fc in zip(x, cutoff):
            y += (1.0 - math.exp(-2.0 * math.pi * fc / SR)) * (v - y)
            out.append(y)
        return out
    a = 1.0 - math.exp(-2.0 * math.pi * cutoff / SR)
    for v in x:
        y += a * (v - y)
        out.append(y)
    return out


def highpass(x, cutoff):
    lp = lowpass(x, cutoff)
    return [v - l for v, l in zip(x, lp)]


def bandpass(x, center, q=1.0):
    """RBJ biquad band-pass (0 dB peak gain)."""
    w = 2.0 * math.pi * center / SR
    alpha = math.sin(w) / (2.0 * q)
    a0 = 1.0 + alpha
    b0, b2 = alpha / a0, -alpha / a0
    a1, a2 = -2.0 * math.cos(w) / a0, (1.0 - alpha) / a0
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for v in x:
        y = b0 * v + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, v
        y2, y1 = y1, y
        out.append(y)
    return out


# ------------------------------------------------------------------- mixing

def mul(x, env):
    return [a * b for a, b in zip(x, env)]


def gain(x, g):
    return [v * g for v in x]


def mix(*parts):
    """Sum (signal, gain) pairs or plain signals of any lengths."""
    n = 0
    pairs = []
    for p in parts:
        sig, g = p if isinstance(p, tuple) else (p, 1.0)
        pairs.append((sig, g))
        n = max(n, len(sig))
    out = [0.0] * n
    for sig, g in pairs:
        for i, v in enumerate(sig):
            out[i] += v * g
    return out


def place(dst, src, offset, g=1.0):
    """Add src into dst at a sample offset, growing dst when needed."""
    end = offset + len(src)
    if end > len(dst):
        dst.extend([0.0] * (end - len(dst)))
    for i, v in enumerate(src):
        dst[offset + i] += v * g
    return dst


def pad_to(x, n):
    return list(x[:n]) + [0.0] * max(0, n - len(x))


def peak(x):
    return max((abs(v) for v in x), default=0.0)


def db_to_amp(db):
    return 10.0 ** (db / 20.0)


def remove_dc(x):
    mean = sum(x) / len(x) if x else 0.0
    return [v - mean for v in x]


def midi_freq(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def loudness_db(x, window=0.03):
    """Loudest short-term RMS (30 ms windows), a rough ear for short sounds."""
    w = min(len(x), n_of(window))
    hop = max(1, w // 6)
    acc = sum(v * v for v in x[:w])
    best = acc
    i = 0
    while i + w + hop <= len(x):
        acc += sum(v * v for v in x[i + w:i + w + hop]) - sum(v * v for v in x[i:i + hop])
        i += hop
        best = max(best, acc)
    return 10.0 * math.log10(max(best / w, 1e-20))
