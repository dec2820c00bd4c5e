#!/usr/bin/env python3
"""Checks what sox does not: format, silent edges, loop seams, layered peaks.

    inspect_wav.py edges FILE...     effects start and end on (near) silence
    inspect_wav.py seam FILE...      music loops: last sample flows into first
    inspect_wav.py layered A B       peak of A and B played together

Prints one line per file and exits with 1 if any check fails.
"""

import array
import math
import sys
import wave

RATE = 44100
EDGE_LIMIT = 64          # |sample| at either end of an effect (of 32767)
SEAM_FACTOR = 4.0        # seam step against the loop's own largest steps
LAYER_LIMIT_DB = -3.0


def read(path):
    with wave.open(path, "rb") as w:
        fmt = (w.getnchannels(), w.getsampwidth(), w.getframerate())
        data = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        data.byteswap()
    if fmt != (1, 2, RATE):
        raise ValueError("%s: %d ch, %d bytes, %d Hz; want mono 16-bit %d Hz"
                         % ((path,) + fmt + (RATE,)))
    return data


def db(amplitude):
    return 20.0 * math.log10(max(amplitude, 1) / 32768.0)


def check_edges(path):
    s = read(path)
    ok = abs(s[0]) <= EDGE_LIMIT and abs(s[-1]) <= EDGE_LIMIT
    print("%-40s first %6d last %6d  %s" % (path, s[0], s[-1], "ok" if ok else "CLICK"))
    return ok


def check_seam(path):
    s = read(path)
    steps = sorted(abs(s[i + 1] - s[i]) for i in range(len(s) - 1))
    typical = steps[int(len(steps) * 0.999)]  # a loud but ordinary step
    seam = abs(s[0] - s[-1])
    ok = seam <= max(SEAM_FACTOR * typical, EDGE_LIMIT)
    print("%-40s seam step %5d  (99.9%% of steps <= %d)  %s"
          % (path, seam, typical, "ok" if ok else "JUMP"))
    return ok


def check_layered(a, b):
    sa, sb = read(a), read(b)
    n = max(len(sa), len(sb))
    p = 0
    for i in range(n):
        v = (sa[i] if i < len(sa) else 0) + (sb[i] if i < len(sb) else 0)
        p = max(p, abs(v))
    ok = db(p) < LAYER_LIMIT_DB
    print("%s + %s together: peak %.2f dBFS  %s" % (a, b, db(p), "ok" if ok else "TOO LOUD"))
    return ok


def main(argv):
    if len(argv) < 2 or argv[0] not in ("edges", "seam", "layered"):
        print(__doc__, file=sys.stderr)
        return 2
    mode, files = argv[0], argv[1:]
    try:
        if mode == "layered":
            ok = check_layered(files[0], files[1])
        else:
            check = check_edges if mode == "edges" else check_seam
            ok = all([check(f) for f in files])
    except (OSError, ValueError, wave.Error) as err:
        print("error: %s" % err, file=sys.stderr)
        return 1
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
