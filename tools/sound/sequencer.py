"""A tiny loop sequencer: songs of tracks of notes rendered into one cycle.

Every note is added into the loop buffer modulo its length, so a release or
echo that runs past the end wraps round to the start.  The last sample then
flows into the first exactly like any two neighbouring samples inside the
loop, and the file loops with no gap and no click.
"""

import math

from synth import SR, db_to_amp, gain, peak

PITCH_CLASSES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

CHORD_SHAPES = {
    "": [0, 4, 7], "m": [0, 3, 7], "7": [0, 4, 7, 10], "m7": [0, 3, 7, 10],
    "maj7": [0, 4, 7, 11], "sus2": [0, 2, 7], "sus4": [0, 5, 7], "add9": [0, 4, 7, 14],
}


def parse_pitch(name):
    """'C5', 'F#4', 'Bb3' -> MIDI number."""
    pc = PITCH_CLASSES[name[0]]
    rest = name[1:]
    if rest and rest[0] in "#b":
        pc += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return pc + 12 * (int(rest) + 1)


def parse_chord(symbol):
    """'F#m7' -> (root pitch class, interval list)."""
    pc = PITCH_CLASSES[symbol[0]]
    rest = symbol[1:]
    if rest and rest[0] in "#b":
        pc += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return pc % 12, CHORD_SHAPES[rest]


def melody(text, velocity=1.0):
    """'E5/1 r/0.5 G5/0.5' -> notes from beat 0; '!' after a length accents."""
    notes = []
    beat = 0.0
    for token in text.split():
        name, length = token.split("/")
        vel = velocity
        if length.endswith("!"):
            length = length[:-1]
            vel = min(1.0, velocity * 1.15)
        length = float(length)
        if name != "r":
            notes.append((beat, length, parse_pitch(name), vel))
        beat += length
    return notes


def progression(text, beats_per_bar):
    """'F | Am | Bb C' -> [(start beat, length, chord symbol), ...]."""
    segments = []
    for bar, cell in enumerate(text.split("|")):
        chords = cell.split()
        length = beats_per_bar / len(chords)
        for k, sym in enumerate(chords):
            segments.append((bar * beats_per_bar + k * length, length, sym))
    return segments


def chord_tone(symbol, degree, octave):
    """degree '1', '3', '5', '7' or '8' of a chord, from the root in octave."""
    root, shape = parse_chord(symbol)
    base = root + 12 * (octave + 1)
    index = {"1": 0, "3": 1, "5": 2, "7": 3}
    if degree == "8":
        return base + 12
    k = index[degree]
    return base + (shape[k] if k < len(shape) else 12)


def bass_line(segments, patterns, octave=2, velocity=1.0):
    """patterns maps a segment length to [(offset, length, degree), ...]."""
    notes = []
    for start, length, sym in segments:
        for off, dur, degree in patterns[length]:
            notes.append((start + off, dur, chord_tone(sym, degree, octave), velocity))
    return notes


def arp_line(segments, step, order, octave=4, length=None, velocity=1.0):
    """Cycles chord tones (indices into the voiced chord) at a fixed step."""
    notes = []
    for start, seg_len, sym in segments:
        root, shape = parse_chord(sym)
        voiced = [root + 12 * (octave + 1) + iv for iv in shape]
        voiced += [v + 12 for v in voiced]
        count = int(round(seg_len / step))
        for k in range(count):
            idx = order[k % len(order)]
            if idx is None:
                continue
            notes.append((start + k * step, length or step, voiced[idx], velocity))
    return notes


def chord_hits(segments, offsets, octave=4, length=1.0, velocity=1.0, degrees=("1", "3", "5")):
    """Block chords struck at beat offsets within each chord segment."""
    notes = []
    for start, seg_len, sym in segments:
        for off in offsets:
            if off >= seg_len:
                continue
            for d in degrees:
                notes.append((start + off, length, chord_tone(sym, d, octave), velocity))
    return notes


def drum_line(bars, step=0.25, beats_per_bar=4):
    """One pattern string per bar; letters are kit pieces, capitals accent."""
    notes = []
    for bar, pattern in enumerate(bars):
        for k, ch in enumerate(pattern.replace(" ", "")):
            if ch == ".":
                continue
            vel = 1.0 if ch.isupper() else 0.7
            notes.append((bar * beats_per_bar + k * step, step, ch.lower(), vel))
    return notes


def harmony_below(tune, segments, min_gap=3):
    """Second voice: under each melody note, the nearest chord tone at least
    min_gap semitones lower, so it can never clash with the chord."""
    notes = []
    for beat, dur, pitch, vel in tune:
        sym = next(seg for start, length, seg in segments if start <= beat < start + length)
        root, shape = parse_chord(sym)
        pcs = {(root + iv) % 12 for iv in shape}
        below = pitch - min_gap
        while below % 12 not in pcs:
            below -= 1
        notes.append((beat, dur, below, vel))
    return notes


def shift(notes, beats):
    return [(b + beats, d, p, v) for b, d, p, v in notes]


class Track:
    def __init__(self, instrument, notes, level, echo=None):
        self.instrument = instrument
        self.notes = notes
        self.level = level
        self.echo = echo  # (delay in beats, feedback, taps) or None


class Song:
    def __init__(self, name, bpm, beats_per_bar, bars, swing=0.0):
        self.name = name
        self.bpm = bpm
        self.beats_per_bar = beats_per_bar
        self.bars = bars
        self.swing = swing
        self.tracks = []

    def add(self, instrument, notes, level=1.0, echo=None):
        self.tracks.append(Track(instrument, notes, level, echo))

    @property
    def seconds_per_beat(self):
        return 60.0 / self.bpm

    @property
    def length(self):
        return int(round(self.bars * self.beats_per_bar * self.seconds_per_beat * SR))

    def sample_at(self, beat):
        frac = beat % 1.0
        if abs(frac - 0.5) < 1e-9:
            beat += self.swing
        return int(round(beat * self.seconds_per_beat * SR)) % self.length


def add_wrapped(buf, sig, start):
    n = len(buf)
    i = start
    for v in sig:
        if i >= n:
            i -= n
        buf[i] += v
        i += 1


def echo_wrapped(buf, delay_samples, feedback, taps):
    """Feedback echo written as its first taps, taken round the loop."""
    n = len(buf)
    out = list(buf)
    g = 1.0
    for k in range(1, taps + 1):
        g *= feedback
        d = (delay_samples * k) % n
        for i in range(n):
            out[i] += g * buf[i - d]
    return out


def render(song):
    n = song.length
    spb = song.seconds_per_beat
    mixed = [0.0] * n
    for track in song.tracks:
        buf = [0.0] * n
        for beat, dur, pitch, vel in track.notes:
            sig = track.instrument(pitch, dur * spb, vel)
            add_wrapped(buf, sig, song.sample_at(beat))
        if track.echo:
            delay, feedback, taps = track.echo
            buf = echo_wrapped(buf, int(round(delay * spb * SR)), feedback, taps)
        for i, v in enumerate(buf):
            mixed[i] += v * track.level
    return level_match(mixed)


# Loops are matched by loudness (RMS), not by peak, so that no world sounds
# louder than another; the peak cap keeps music well under the effects.
MUSIC_RMS_DB = -23.5
MUSIC_PEAK_CAP_DB = -8.0


def level_match(x):
    rms = math.sqrt(sum(v * v for v in x) / len(x))
    if rms == 0.0:
        return x
    g = db_to_amp(MUSIC_RMS_DB) / rms
    g = min(g, db_to_amp(MUSIC_PEAK_CAP_DB) / peak(x))
    return gain(x, g)
