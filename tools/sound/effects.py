"""Recipes for every sound effect of the game.

Each recipe is a function of a seeded random generator that returns float
samples; the generator sets them to the loudness listed in EFFECTS (with a
peak cap) and fades the edges.  Numbered alternatives share one recipe and differ by a
row of parameters, so they sound related but never identical.
"""

import math

from synth import (
    SR, n_of, const, sweep_exp, glide, steps, vibrato,
    square, triangle, sine, noise_white, noise_lfsr,
    env_points, env_decay, lowpass, highpass, bandpass,
    mul, mix, place, midi_freq, gain,
)


def tone(freqs, wave="square", duty=0.5, env=None, lp=None):
    """One oscillator through an optional envelope and low-pass."""
    if wave == "square":
        x = square(freqs, duty)
    elif wave == "triangle":
        x = triangle(freqs)
    else:
        x = sine(freqs)
    if env is not None:
        x = mul(x, env)
    if lp:
        x = lowpass(x, lp)
    return x


def note(name):
    """'C5', 'F#4', 'Bb3' -> frequency in Hz."""
    base = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}[name[0]]
    rest = name[1:]
    if rest and rest[0] in "#b":
        base += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return midi_freq(base + 12 * (int(rest) + 1))


# -------------------------------------------------------------------- jumps

# f0, f1 (Hz), seconds, duty (or 'tri'), and a flavour for each alternative.
JUMPS = [
    (260, 720, 0.12, 0.5, "plain"),
    (300, 860, 0.11, 0.25, "plain"),
    (220, 640, 0.14, 0.125, "sub"),
    (330, 990, 0.10, 0.25, "kick"),
    (240, 760, 0.13, 0.5, "wobble"),
    (280, 900, 0.12, 0.375, "wah"),
    (200, 600, 0.15, "tri", "sub"),
    (350, 1050, 0.09, 0.25, "overshoot"),
]


def jump(index):
    f0, f1, dur, duty, flavour = JUMPS[index]

    def build(rng):
        n = n_of(dur + 0.03)
        body = n_of(dur)
        if flavour == "overshoot":
            freqs = glide([(0.0, f0), (0.75, f1 * 1.08), (1.0, f1)], n)
        elif flavour == "kick":
            freqs = glide([(0.0, f0 * 0.8), (0.15, f0), (1.0, f1)], n)
        else:
            freqs = sweep_exp(f0, f1, body) + const(f1, n - body)
        if flavour == "wobble":
            freqs = vibrato(freqs, 28.0, 0.04)
        env = env_points([(0, 0), (0.004, 1), (dur * 0.45, 0.8),
                          (dur + 0.03, 0)], n)
        if duty == "tri":
            lead = tone(freqs, "triangle", env=env)
            lead = mix((lead, 0.8), (tone(freqs, "square", 0.125, env, 3000), 0.35))
        elif flavour == "wah":
            duties = [0.5 - 0.375 * i / n for i in range(n)]
            lead = tone(freqs, "square", duties, env, 6000)
        else:
            lead = tone(freqs, "square", duty, env, 6000)
        if flavour == "sub":
            sub = tone([f * 0.5 for f in freqs], "triangle", env=env)
            lead = mix((lead, 0.7), (sub, 0.5))
        return lead
    return build


# ------------------------------------------------------------ pointer ticks

def cursor_hover(rng):
    n = n_of(0.05)
    env = env_decay(n, 0.0015, 0.008)
    tick = tone(sweep_exp(2400, 1900, n), "square", 0.25, env, 5000)
    body = tone(const(1200, n), "triangle", env=env_decay(n, 0.0015, 0.012))
    return mix((tick, 0.6), (body, 0.5))


def click(rng):
    n = n_of(0.07)
    blip = tone(sweep_exp(1000, 520, n), "square", 0.5,
                env_decay(n, 0.001, 0.016), 3500)
    snap = mul(noise_white(n, rng), env_decay(n, 0.0005, 0.003))
    snap = lowpass(snap, 3000)
    return mix((blip, 0.8), (snap, 0.6))


# --------------------------------------------------------------------- undo

# Each alternative is a list of (start Hz, end Hz, seconds) blips, plus wave.
UNDOS = [
    ([(660, 330, 0.12)], "triangle", 0.5),
    ([(880, 440, 0.10)], "square", 0.25),
    ([(784, 740, 0.06), (587, 554, 0.08)], "triangle", 0.5),
    ([(523, 262, 0.14)], "mixed", 0.5),
    ([(740, 494, 0.11)], "square", 0.125),
    ([(659, 587, 0.06), (440, 392, 0.09)], "square", 0.25),
    ([(600, 300, 0.13)], "wobble", 0.5),
    ([(880, 860, 0.045), (698, 680, 0.045), (587, 560, 0.07)], "triangle", 0.5),
]


def undo(index):
    blips, wave, duty = UNDOS[index]

    def build(rng):
        out = []
        t = 0
        for f0, f1, dur in blips:
            n = n_of(dur + 0.02)
            freqs = sweep_exp(f0, f1, n)
            if wave == "wobble":
                freqs = vibrato(freqs, 14.0, 0.03)
            env = env_points([(0, 0), (0.006, 1), (dur * 0.5, 0.6),
                              (dur + 0.02, 0)], n)
            if wave in ("triangle", "wobble"):
                x = tone(freqs, "triangle", env=env)
                x = mix((x, 1.0), (tone(freqs, "square", 0.5, env, 1500), 0.15))
            elif wave == "mixed":
                x = mix((tone(freqs, "triangle", env=env), 0.8),
                        (tone(freqs, "square", 0.25, env, 2000), 0.3))
            else:
                x = tone(freqs, "square", duty, env, 2200)
            place(out, x, t)
            t += n_of(dur)
        return out
    return build


def restart(rng):
    """A reel spun backwards: down-chirps that speed up while rising."""
    out = []
    t = 0
    count = 9
    for k in range(count):
        frac = k / (count - 1)
        dur = 0.06 - 0.035 * frac
        top = 700 + 900 * frac
        n = n_of(dur)
        env = env_points([(0, 0), (0.003, 1), (dur * 0.7, 0.7), (dur, 0)], n)
        chirp = tone(sweep_exp(top, top * 0.55, n), "square", 0.25, env, 4000)
        place(out, chirp, t, 0.55 + 0.45 * frac)
        t += n
    n = len(out)
    hiss = highpass(noise_white(n, rng), 2500)
    hiss = mul(hiss, env_points([(0, 0), (n / SR, 0.5)], n))
    sub = tone(sweep_exp(180, 360, n), "triangle",
               env=env_points([(0, 0), (0.02, 1), (n / SR, 0.4)], n))
    tail_n = n_of(0.09)
    tail = tone(sweep_exp(1600, 2400, tail_n), "square", 0.125,
                env_decay(tail_n, 0.002, 0.03), 5000)
    body = mix((out, 1.0), (hiss, 0.12), (sub, 0.3))
    return place(body, tail, n - n_of(0.01), 0.6)


# ----------------------------------------------------------- score and win

def chime(notes, ring):
    """Two bright notes: short grace then a ringing one."""
    out = []
    t = 0
    for k, f in enumerate(notes):
        dur = 0.07 if k < len(notes) - 1 else ring
        n = n_of(dur + 0.02)
        tau = 0.03 if k < len(notes) - 1 else ring / 3.0
        env = env_decay(n, 0.002, tau)
        bright = tone(const(f, n), "square", 0.25, env, 7000)
        body = tone(const(f / 2, n), "triangle", env=env)
        sparkle = tone(const(f * 2, n), "square", 0.125, env_decay(n, 0.001, tau / 2), 9000)
        place(out, mix((bright, 0.55), (body, 0.45), (sparkle, 0.15)), t)
        t += n_of(dur * 0.95 if k < len(notes) - 1 else dur)
    return out


def score_1(rng):
    return chime([note("B5"), note("E6")], 0.26)


def score_2(rng):
    return chime([note("C6"), note("G6")], 0.28)


WIN_STEP = 0.095  # both win layers play together, so they share this grid


def win_1(rng):
    """Rising arpeggio lead; the last note rings with a little vibrato."""
    names = ["C5", "E5", "G5", "C6", "E6"]
    out = []
    for k, name in enumerate(names):
        last = k == len(names) - 1
        dur = 0.5 if last else WIN_STEP * 1.4
        n = n_of(dur + 0.03)
        freqs = const(note(name), n)
        if last:
            freqs = vibrato(freqs, 6.0, 0.006, 0.12)
        env = env_points([(0, 0), (0.004, 1), (0.05, 0.7),
                          (dur, 0.5 if last else 0.4), (dur + 0.03, 0)], n)
        place(out, tone(freqs, "square", 0.5, env, 4500), n_of(WIN_STEP * k))
    return out


def win_2(rng):
    """Harmony layer under win_1: bass steps, a chord pad and sparkles."""
    out = []
    bass = ["C3", "G3", "C4"]
    for k, name in enumerate(bass):
        dur = 0.6 if k == len(bass) - 1 else WIN_STEP * 2
        n = n_of(dur + 0.03)
        env = env_points([(0, 0), (0.004, 1), (dur, 0.6), (dur + 0.03, 0)], n)
        place(out, tone(const(note(name), n), "triangle", env=env), n_of(WIN_STEP * 2 * k))
    start = n_of(WIN_STEP * 4)
    n = n_of(0.55)
    for name in ("G4", "C5", "E5"):
        env = env_points([(0, 0), (0.01, 1), (0.5, 0.4), (0.55, 0)], n)
        place(out, tone(const(note(name), n), "square", 0.25, env, 2500), start, 0.22)
    for k, name in enumerate(["G6", "C7", "E7", "G7"]):
        m = n_of(0.12)
        ping = tone(const(note(name), m), "triangle", env=env_decay(m, 0.001, 0.03))
        place(out, ping, start + n_of(0.06 * k + 0.02), 0.35)
    return out


def lost(rng):
    """Falling C-minor phrase; the last note sags like a sigh."""
    names = [("G4", 0.17), ("Eb4", 0.17), ("D4", 0.17), ("C4", 0.55)]
    out = []
    t = 0
    for k, (name, dur) in enumerate(names):
        last = k == len(names) - 1
        n = n_of(dur + 0.04)
        f = note(name)
        if last:
            freqs = vibrato(glide([(0, f), (0.4, f), (1.0, f * 0.95)], n), 5.0, 0.008, 0.1)
        else:
            freqs = const(f, n)
        env = env_points([(0, 0), (0.006, 1), (0.06, 0.7), (dur, 0.55 if last else 0.5),
                          (dur + 0.04, 0)], n)
        lead = tone(freqs, "square", 0.5, env, 1800)
        low = tone([v / 2 for v in freqs], "triangle", env=env)
        place(out, mix((lead, 0.6), (low, 0.5)), t)
        t += n_of(dur)
    return out


# --------------------------------------------------------------------- snow

def crunch(rng, dur, center, grains, body_lp=700, q=0.9):
    """Packed-snow crunch: bursts of filtered noise at irregular moments."""
    n = n_of(dur)
    grain_env = [0.0] * n
    for _ in range(grains):
        start = int(rng.random() ** 1.6 * n * 0.85)
        length = n_of(rng.uniform(0.003, 0.011))
        amp = rng.uniform(0.4, 1.0)
        for i in range(length):
            j = start + i
            if j < n:
                grain_env[j] += amp * (1.0 - i / length)
    raw = noise_white(n, rng)
    bright = bandpass(mul(raw, grain_env), center, q)
    body = lowpass(mul(noise_white(n, rng), grain_env), body_lp)
    overall = env_points([(0, 0), (0.004, 1), (dur * 0.4, 0.7), (dur, 0)], n)
    return mul(mix((bright, 1.0), (body, 0.5)), overall)


SNOW_STEPS = [
    (0.15, 2600, 16),
    (0.13, 3200, 12),
    (0.18, 2100, 20),
    (0.16, 2900, 14),
]


def snow_step(index):
    dur, center, grains = SNOW_STEPS[index]

    def build(rng):
        return crunch(rng, dur, center, grains)
    return build


SNOW_FREES = [
    (0.26, 2400, 30, ["E6", "B6", "G6", "E7", "B7"], 0.05),
    (0.30, 1900, 34, ["D7", "A6", "F#6", "D6", "A6"], 0.06),
]


def snow_free(index):
    dur, center, grains, sparkles, gap = SNOW_FREES[index]

    def build(rng):
        out = crunch(rng, dur, center, grains, body_lp=500, q=0.7)
        for k, name in enumerate(sparkles):
            m = n_of(0.14)
            f = note(name)
            env = env_decay(m, 0.001, 0.035)
            ping = mix((tone(const(f, m), "triangle", env=env), 0.7),
                       (tone(const(f * 2, m), "square", 0.125, env, 9000), 0.2))
            place(out, ping, n_of(0.06 + gap * k + rng.uniform(0, 0.012)), 0.45)
        return out
    return build


# ---------------------------------------------------------------------- ice

ICE_SLIDES = [
    ([(0.0, 1400), (1.0, 2000)], 0.34, 6.0),
    ([(0.0, 2100), (1.0, 1500)], 0.36, 7.0),
    ([(0.0, 1600), (0.5, 2200), (1.0, 1800)], 0.32, 5.0),
]


def ice_slide(index):
    path, dur, beat = ICE_SLIDES[index]

    def build(rng):
        n = n_of(dur)
        freqs = glide(path, n)
        env = env_points([(0, 0), (0.03, 1), (dur * 0.6, 0.7), (dur, 0)], n)
        glass = tone(freqs, "triangle", env=env)
        glass2 = tone([f + beat for f in freqs], "triangle", env=env)
        shine = tone([f * 2 for f in freqs], "square", 0.125, env, 8000)
        hiss = mul(highpass(noise_white(n, rng), 4500), env)
        trem = [1.0 - 0.25 * (0.5 + 0.5 * math.sin(2 * math.pi * 9 * i / SR)) for i in range(n)]
        return mul(mix((glass, 0.5), (glass2, 0.5), (shine, 0.08), (hiss, 0.12)), trem)
    return build


# --------------------------------------------------------- carriers, logs

def lily(rng):
    """Soft water plop: a rising bloop, then a small droplet."""
    n = n_of(0.12)
    bloop = tone(glide([(0, 240), (0.25, 700), (1, 1150)], n), "sine",
                 env=env_decay(n, 0.003, 0.028))
    m = n_of(0.08)
    drop = tone(glide([(0, 520), (0.4, 1400), (1, 1500)], m), "sine",
                env=env_decay(m, 0.002, 0.02))
    k = n_of(0.06)
    splash = mul(lowpass(noise_white(k, rng), 1400), env_decay(k, 0.002, 0.012))
    body = tone(const(180, n), "triangle", env=env_decay(n, 0.002, 0.02))
    out = mix((bloop, 0.8), (splash, 0.25), (body, 0.25))
    return place(out, drop, n_of(0.085), 0.35)


def log_roll(rng):
    """Wooden rumble: irregular knocks over a low rolling drone."""
    dur = 0.42
    n = n_of(dur)
    drone_env = env_points([(0, 0), (0.03, 1), (dur * 0.7, 0.8), (dur, 0)], n)
    drone = mix((tone(vibrato(const(72, n), 7.0, 0.05), "triangle", env=drone_env), 1.0),
                (tone(vibrato(const(144, n), 7.0, 0.05), "triangle", env=drone_env), 0.35))
    bed = lowpass(lowpass(noise_white(n, rng), 320), 320)
    bed = mul(bed, env_points([(0, 0), (0.04, 1), (dur, 0)], n))
    out = mix((drone, 0.45), (bed, 1.2))
    t = 0.0
    while t < dur - 0.05:
        m = n_of(0.035)
        knock = tone(sweep_exp(rng.uniform(170, 210), 85, m), "triangle",
                     env=env_decay(m, 0.001, 0.01))
        wood = bandpass(mul(noise_white(m, rng), env_decay(m, 0.0005, 0.006)),
                        rng.uniform(600, 760), 2.5)
        place(out, mix((knock, 0.9), (wood, 2.0)), n_of(t), rng.uniform(0.55, 1.0))
        t += rng.uniform(0.055, 0.08)
    return out


def belt(rng):
    """Conveyor: a low motor hum with ratchet ticks and a starting clunk."""
    dur = 0.4
    n = n_of(dur)
    env = env_points([(0, 0), (0.03, 1), (dur - 0.1, 0.9), (dur, 0)], n)
    hum = tone(vibrato(const(55, n), 11.0, 0.02), "square", 0.5, env, 380)
    hum2 = tone(const(110, n), "triangle", env=env)
    out = mix((hum, 0.9), (hum2, 0.3))
    m = n_of(0.012)
    for k in range(int(dur / 0.05)):
        tick = bandpass(mul(noise_lfsr(m, 9000, short=True, seed=k + 3),
                            env_decay(m, 0.0005, 0.003)), 2200, 1.5)
        place(out, tick, n_of(0.02 + 0.05 * k), 0.8)
    c = n_of(0.07)
    clunk = tone(sweep_exp(160, 60, c), "triangle", env=env_decay(c, 0.001, 0.02))
    return place(out, clunk, 0, 0.8)


def reverse(rng):
    """Sci-fi flip: a zap down, then back up, ring-modulated."""
    dur = 0.32
    n = n_of(dur)
    freqs = glide([(0, 900), (0.45, 240), (0.55, 240), (1, 900)], n)
    env = env_points([(0, 0), (0.005, 1), (dur * 0.5, 0.7), (dur * 0.8, 0.8), (dur, 0)], n)
    zap = tone(freqs, "square", 0.25, None, 5000)
    ring = square(const(37, n), 0.5)
    zap = mul(mix((zap, 0.75), (mul(zap, ring), 0.25)), env)
    low = tone([f / 4 for f in freqs], "triangle", env=env)
    return mix((zap, 0.8), (low, 0.35))


def energy(rising):
    """Power on (rising arpeggiated hum) or off (falling and slowing)."""
    def build(rng):
        dur = 0.45
        n = n_of(dur)
        if rising:
            base = sweep_exp(110, 440, n)
            env = env_points([(0, 0), (0.02, 0.6), (dur * 0.8, 1.0), (dur, 0)], n)
        else:
            base = sweep_exp(440, 90, n)
            env = env_points([(0, 0), (0.005, 1.0), (dur * 0.6, 0.6), (dur, 0)], n)
        arp = tone(steps(base, [1.0, 1.5, 2.0], 32 if rising else 22), "square", 0.25, env, 4000)
        hum = tone([f / 2 for f in base], "triangle", env=env)
        buzz = lowpass(mul(noise_lfsr(n, 2000, short=True), env), 1200)
        return mix((arp, 0.55), (hum, 0.5), (buzz, 0.06))
    return build


def button_press(rng):
    """Mechanical clunk with a small switch click on top."""
    n = n_of(0.14)
    thud = tone(sweep_exp(240, 70, n), "triangle", env=env_decay(n, 0.001, 0.03))
    # The thud's second voice keeps the clunk audible on small speakers.
    knock = tone(sweep_exp(480, 200, n), "square", 0.5, env_decay(n, 0.001, 0.012), 1200)
    m = n_of(0.02)
    snap = bandpass(mul(noise_white(m, rng), env_decay(m, 0.0005, 0.004)), 1600, 1.2)
    k = n_of(0.03)
    blip = tone(const(620, k), "square", 0.25, env_decay(k, 0.001, 0.008), 3000)
    return mix((thud, 1.0), (knock, 0.3), (snap, 1.2), (blip, 0.35))


# --------------------------------------------------------------------- crab

def crab_walk(rng):
    """A crab's sideways scuttle: a quick run of dry leg clicks on sand, paired tick-tacks
    that thin out toward the end, over a faint sandy hiss; no pitch sweep, so it never
    sounds like a rabbit's hop. As long as the walk (0.32 s)."""
    dur = 0.32
    n = n_of(dur)
    hiss_env = env_points([(0, 0), (0.02, 1), (dur * 0.7, 0.6), (dur, 0)], n)
    out = mul(bandpass(noise_white(n, rng), 5200, 0.8), hiss_env)
    out = gain(out, 0.08)
    t = 0.005
    k = 0
    while t < dur - 0.03:
        m = n_of(0.012)
        # a click: a burst of bright noise and a tiny high blip, alternating two pitches
        # like two rows of legs
        click = bandpass(mul(noise_white(m, rng), env_decay(m, 0.0003, 0.0025)),
                         rng.uniform(2600, 3400) if k % 2 == 0 else rng.uniform(1800, 2300), 2.0)
        blip = tone(const(1900 if k % 2 == 0 else 1450, m), "square", 0.25,
                    env_decay(m, 0.0003, 0.002), 6000)
        level = rng.uniform(0.7, 1.0) * (1.0 - 0.45 * t / dur)
        place(out, mix((click, 1.6), (blip, 0.35)), n_of(t), level)
        t += rng.uniform(0.026, 0.034) if k % 2 == 0 else rng.uniform(0.012, 0.016)
        k += 1
    return out


# ------------------------------------------------------------------ registry

def _numbered(prefix, factory, count, loudness_db):
    return [("%s_%d" % (prefix, i + 1), factory(i), loudness_db) for i in range(count)]


# (file name without .wav, recipe, loudness in dB of short-term RMS).
# Families share one loudness so that no alternative stands out; the
# generator also caps every peak well below full scale.
EFFECTS = (
    _numbered("jump", jump, 8, -12.0)
    + [("cursor_hover", cursor_hover, -31.0), ("click", click, -21.0)]
    + _numbered("undo", undo, 8, -16.0)
    + [("restart", restart, -15.0),
       ("score_1", score_1, -12.0), ("score_2", score_2, -12.0),
       ("win_1", win_1, -13.5), ("win_2", win_2, -18.0),
       ("lost", lost, -13.0)]
    + _numbered("snow_step", snow_step, 4, -21.0)
    + _numbered("snow_free", snow_free, 2, -17.0)
    + _numbered("ice_slide", ice_slide, 3, -15.0)
    + [("lily", lily, -15.0), ("log_roll", log_roll, -15.0),
       ("belt", belt, -16.0), ("reverse", reverse, -14.0),
       ("energy_on", energy(True), -13.0), ("energy_off", energy(False), -13.0),
       ("button_press", button_press, -16.0),
       ("crab_walk", crab_walk, -19.0)]
)
