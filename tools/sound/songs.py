"""The five music loops: the world map and one per world.

Each song is written as a chord progression, a melody bar by bar and a few
accompaniment patterns.  Keys and tempos differ so that every world has its
own colour: map F major 90 bpm, grass G major 100 bpm, beach D major 108 bpm
(swung), snow E minor waltz 72 bpm, moon A dorian 76 bpm.
"""

from instruments import lead, soft_lead, bass, pluck, bell, pad, drum_kit
from sequencer import (
    Song, melody, progression, bass_line, arp_line, chord_hits, drum_line, harmony_below, shift,
)


def bars_melody(bars, beats_per_bar, velocity=1.0):
    """Melody given one string per bar; a bar of the wrong length is an error."""
    notes = []
    for k, text in enumerate(bars):
        total = sum(float(t.split("/")[1].rstrip("!")) for t in text.split())
        if abs(total - beats_per_bar) > 1e-9:
            raise ValueError("bar %d lasts %g beats: %s" % (k + 1, total, text))
        notes += shift(melody(text, velocity), k * beats_per_bar)
    return notes


def only_bars(notes, first, last, beats_per_bar):
    """Keep the notes that start in bars first..last (counted from 1)."""
    lo, hi = (first - 1) * beats_per_bar, last * beats_per_bar
    return [n for n in notes if lo <= n[0] < hi]


def world_map():
    song = Song("world_map", bpm=90, beats_per_bar=4, bars=16)
    prog = progression("F | Am | Bb | C | F | Am | Bb C | F | "
                       "Dm | Bb | Gm | C | F | Dm | Bb C | F", 4)
    tune = bars_melody([
        "A4/1 C5/1 F5/1.5 E5/0.5", "E5/1 C5/1 A4/2",
        "D5/1 F5/1 Bb5/1 A5/0.5 G5/0.5", "G5/3 r/1",
        "A4/1 C5/1 F5/1.5 G5/0.5", "A5/1 G5/0.5 E5/0.5 C5/2",
        "D5/1 F5/1 E5/1 G5/1", "F5/3 r/1",
        "D5/0.5 E5/0.5 F5/1 A5/1 F5/1", "D5/1.5 F5/0.5 Bb4/2",
        "G4/0.5 Bb4/0.5 D5/1 G5/1 F5/1", "E5/1.5 D5/0.5 C5/1 r/1",
        "A4/1 C5/1 F5/1 A5/1", "A5/1.5 G5/0.5 F5/1 D5/1",
        "D5/1 F5/0.5 E5/0.5 G5/1 E5/1", "F5/2 C5/1 r/1",
    ], 4)
    song.add(lead(duty=0.25, lp=3000), tune, 0.9)
    # The last phrase gets a second voice, a small lift before the loop starts over.
    song.add(soft_lead(), harmony_below(only_bars(tune, 13, 16, 4), prog), 0.45)
    song.add(bass(), bass_line(prog, {
        4: [(0, 1.5, "1"), (1.5, 0.5, "5"), (2, 1, "8"), (3, 1, "5")],
        2: [(0, 1, "1"), (1, 1, "5")]}), 0.75)
    song.add(pluck(duty=0.5, tau=0.1, lp=1800),
             arp_line(prog, 0.5, [0, 1, 2, 3, 4, 3, 2, 1], octave=4), 0.35)
    song.add(pad(), only_bars(chord_hits(prog, [0], octave=4, length=3.8), 9, 12, 4), 0.3)
    kit = drum_kit(11)
    groove = ["k.h.r.h.k.h.r.h."] * 7 + ["k.h.r.h.k.hhr.rr"]
    song.add(kit, drum_line(groove * 2), 0.55)
    song.add(kit, only_bars(drum_line(["..c...c...c...c."] * 16), 9, 12, 4), 0.4)
    return song


def grass():
    song = Song("grass", bpm=100, beats_per_bar=4, bars=16)
    prog = progression("G | C | G | D | G | C | Em D | G | "
                       "C | D | Bm Em | Am D | G | C | D | G", 4)
    tune = bars_melody([
        "D5/0.5 G5/0.5 B5/1 A5/0.5 G5/0.5 D5/1", "E5/0.5 G5/0.5 C6/1 B5/0.5 A5/0.5 G5/1",
        "B5/1 A5/0.5 G5/0.5 D5/1 B4/1", "A4/0.5 B4/0.5 D5/1 F#5/2",
        "D5/0.5 G5/0.5 B5/1 A5/0.5 G5/0.5 D5/1", "E5/0.5 G5/0.5 C6/1 E6/1 D6/0.5 C6/0.5",
        "B5/1 G5/1 A5/1 F#5/1", "G5/3 r/1",
        "E5/1 G5/0.5 E5/0.5 C5/1 E5/1", "F#5/1 A5/0.5 F#5/0.5 D5/2",
        "D5/0.5 F#5/0.5 B5/1 G5/0.5 B5/0.5 E5/1", "C5/1 E5/1 F#5/1 A5/1",
        "B5/1.5 A5/0.5 G5/1 D5/1", "E5/1 G5/1 C6/1 B5/0.5 A5/0.5",
        "A5/1 F#5/1 D5/1 E5/0.5 F#5/0.5", "G5/2 B4/1 r/1",
    ], 4)
    song.add(lead(duty=0.5, lp=2600, vib=0.005), tune, 0.8)
    song.add(soft_lead(), harmony_below(only_bars(tune, 9, 16, 4), prog), 0.4)
    song.add(bass(), bass_line(prog, {
        4: [(0, 0.75, "1"), (1, 0.75, "5"), (2, 0.75, "8"), (3, 0.5, "5"), (3.5, 0.5, "3")],
        2: [(0, 0.75, "1"), (1, 0.75, "5")]}), 0.8)
    song.add(pluck(duty=0.25, tau=0.06, lp=2000),
             chord_hits(prog, [0.5, 1.5, 2.5, 3.5], octave=4, length=0.25), 0.35)
    kit = drum_kit(23)
    groove = (["k.h...h.k.h...h."] * 4 + ["k.h.s.h.k.k.s.h."] * 3 + ["k.h.s.h.k.k.s.ss"])
    song.add(kit, drum_line(groove * 2), 0.5)
    return song


def beach():
    song = Song("beach", bpm=108, beats_per_bar=4, bars=16, swing=0.08)
    prog = progression("D | Bm | G | A | D | Bm | G A | D | "
                       "G | A | F#m Bm | Em A | D | Bm | G A | D", 4)
    tune = bars_melody([
        "F#5/1.5 A5/0.5 r/0.5 A5/0.5 B5/0.5 A5/0.5", "F#5/1 D5/1 B4/1.5 r/0.5",
        "G5/0.5 B5/0.5 D6/1 B5/0.5 G5/0.5 B5/1", "A5/1.5 E5/0.5 C#5/2",
        "F#5/1.5 A5/0.5 r/0.5 A5/0.5 D6/0.5 A5/0.5", "B5/1 F#5/0.5 D5/0.5 F#5/2",
        "G5/0.5 B5/0.5 D6/1 C#6/0.5 B5/0.5 A5/1", "D6/2 A5/1 r/1",
        "B5/1 D6/0.5 B5/0.5 G5/2", "A5/1 C#6/0.5 A5/0.5 E5/2",
        "F#5/0.5 A5/0.5 C#6/1 D6/0.5 B5/0.5 F#5/1", "G5/1 B5/1 C#6/1 A5/1",
        "F#5/1.5 A5/0.5 r/0.5 A5/0.5 B5/0.5 A5/0.5", "D6/1 B5/0.5 F#5/0.5 D5/2",
        "B4/0.5 D5/0.5 G5/1 E5/0.5 C#5/0.5 A4/1", "D5/3 r/1",
    ], 4)
    song.add(lead(duty=0.25, lp=2400, vib=0.006, sustain=0.5), tune, 1.0)
    song.add(bell(tau=0.14), arp_line(prog, 0.5, [0, None, 2, 1, None, 2, 1, None], octave=4),
             0.45)
    song.add(bass(gate=0.7), bass_line(prog, {
        4: [(0, 1.5, "1"), (1.5, 0.5, "1"), (2, 1, "5"), (3, 1, "3")],
        2: [(0, 1.5, "1"), (1.5, 0.5, "5")]}), 0.8)
    kit = drum_kit(37, tone=0.9)
    song.add(kit, drum_line(["k.....k.r...k..."] * 15 + ["k.....k.r.r.r.r."]), 0.5)
    song.add(kit, drum_line(["c.c.C.c.c.c.C.c."] * 16), 0.3)
    return song


def snow():
    song = Song("snow", bpm=72, beats_per_bar=3, bars=16)
    prog = progression("Em | C | G | D | Em | C | Am | B7 | "
                       "C | G | Am | Em | C | G | Am | B7", 3)
    tune = bars_melody([
        "B4/1 E5/1 G5/1", "G5/1.5 F#5/0.5 E5/1", "D5/1 G5/1 B5/1", "A5/2 F#5/1",
        "B4/1 E5/1 G5/1", "C6/1.5 B5/0.5 G5/1", "A5/1 E5/1 C5/1", "D#5/2 B4/1",
        "E5/1 G5/1 C6/1", "B5/1.5 A5/0.5 G5/1", "A5/1 C6/1 E6/1", "B5/2 G5/1",
        "E5/1 G5/1 C6/1", "D6/1.5 B5/0.5 G5/1", "A5/1 C6/1 E5/1", "F#5/2 D#5/1",
    ], 3)
    song.add(bell(tau=0.45), tune, 0.9, echo=(0.75, 0.35, 3))
    song.add(soft_lead(vib=0.004), shift([(b, d, p - 12, v) for b, d, p, v in tune], 0), 0.3)
    song.add(bass(gate=0.95, release=0.2), bass_line(prog, {3: [(0, 2.5, "1")]}), 0.7)
    song.add(bell(tau=0.18), chord_hits(prog, [1, 2], octave=4, length=0.5), 0.25)
    song.add(pad(attack=0.5, release=0.8), chord_hits(prog, [0], octave=3, length=2.8), 0.22)
    kit = drum_kit(41)
    song.add(kit, drum_line(["k...c...c..."] * 16, beats_per_bar=3), 0.35)
    return song


def moon():
    song = Song("moon", bpm=76, beats_per_bar=4, bars=12)
    prog = progression("Am7 | D | Am7 | D | Fmaj7 | G | Am7 | Em7 | Fmaj7 | G | Am7 | D", 4)
    tune = bars_melody([
        "A4/1 E5/1 G5/2", "F#5/2 E5/1 D5/1", "E5/1 A5/1 C6/1.5 B5/0.5", "A5/3 r/1",
        "A5/1 G5/1 F5/1 C5/1", "D5/1.5 G5/0.5 B5/2", "C6/1 B5/1 A5/1 E5/1", "G5/3 r/1",
        "F5/1 A5/1 C6/1 E6/1", "D6/2 B5/1 G5/1", "A5/1.5 G5/0.5 E5/1 C5/1", "D5/1 F#5/1 E5/2",
    ], 4)
    song.add(soft_lead(vib=0.007, release=0.3), tune, 0.8, echo=(0.75, 0.4, 4))
    song.add(pluck(duty=0.125, tau=0.07, lp=2500),
             arp_line(prog, 0.25, [0, 1, 2, 3, 4, 3, 2, 1], octave=4), 0.3)
    song.add(bass(gate=0.9, release=0.15), bass_line(prog, {
        4: [(0, 3.5, "1"), (3.5, 0.5, "5")]}), 0.75)
    song.add(pad(attack=0.8, release=1.0, detune=0.005),
             chord_hits(prog, [0], octave=3, length=3.6, degrees=("1", "3", "5", "7")), 0.22)
    kit = drum_kit(53, tone=0.85)
    song.add(kit, drum_line(["k.....h...k..h.."] * 11 + ["k.....h...k.r.r."]), 0.45)
    return song


SONGS = {
    "world_map": world_map,
    "grass": grass,
    "beach": beach,
    "snow": snow,
    "moon": moon,
}
