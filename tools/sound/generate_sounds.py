#!/usr/bin/env python3
"""Generates every sound effect and music loop of Burrow.

    python3 tools/sound/generate_sounds.py            # all files
    python3 tools/sound/generate_sounds.py jump_3 moon  # only these
    python3 tools/sound/generate_sounds.py --jobs 1     # no worker processes

Writes assets/sounds/NAME.wav and assets/music/NAME.wav (16-bit mono
44100 Hz).  Uses the standard library only and is deterministic: every file
gets its own random generator seeded from its name, so two runs, in any order
and with any number of workers, give byte-identical files.
"""

import argparse
import os
import random
import sys
import time
import zlib
from multiprocessing import Pool

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # keep tools/sound free of caches

from effects import EFFECTS  # noqa: E402
from sequencer import render  # noqa: E402
from songs import SONGS  # noqa: E402
from synth import db_to_amp, fade_edges, gain, loudness_db, peak, remove_dc  # noqa: E402
from wav_out import write_wav  # noqa: E402

REPO = os.path.abspath(os.path.join(HERE, "..", ".."))
SEED_BASE = 0xB0220
EFFECT_PEAK_CAP_DB = -4.5  # headroom for pitch 1.1 and overlapping sounds


def seed_for(name):
    # str hash() is salted per process; crc32 is stable everywhere.
    return SEED_BASE ^ zlib.crc32(name.encode("utf-8"))


def build_effect(name):
    for effect_name, recipe, target_db in EFFECTS:
        if effect_name == name:
            samples = remove_dc(recipe(random.Random(seed_for(name))))
            return fade_edges(set_loudness(samples, target_db))
    raise KeyError(name)


def set_loudness(samples, target_db):
    g = db_to_amp(target_db - loudness_db(samples))
    g = min(g, db_to_amp(EFFECT_PEAK_CAP_DB) / peak(samples))
    return gain(samples, g)


def job_list(root):
    jobs = [("effect", name, os.path.join(root, "assets", "sounds", name + ".wav"))
            for name, _, _ in EFFECTS]
    jobs += [("music", name, os.path.join(root, "assets", "music", name + ".wav"))
             for name in SONGS]
    return jobs


def run_job(job):
    kind, name, path = job
    start = time.time()
    if kind == "effect":
        samples = build_effect(name)
    else:
        samples = render(SONGS[name]())
    write_wav(path, samples)
    return name, len(samples), time.time() - start


def stray_files(root, jobs):
    """WAV files in our folders that no recipe makes any more."""
    made = {os.path.abspath(p) for _, _, p in jobs}
    stray = []
    for sub in ("sounds", "music"):
        folder = os.path.join(root, "assets", sub)
        if os.path.isdir(folder):
            for f in sorted(os.listdir(folder)):
                p = os.path.abspath(os.path.join(folder, f))
                if f.endswith(".wav") and p not in made:
                    stray.append(p)
    return stray


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("names", nargs="*", help="only these files (no .wav)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--root", default=REPO, help="folder that holds assets/")
    args = parser.parse_args(argv)

    jobs = job_list(args.root)
    if args.names:
        known = {name for _, name, _ in jobs}
        unknown = [n for n in args.names if n not in known]
        if unknown:
            print("unknown sound name(s): %s" % ", ".join(unknown), file=sys.stderr)
            return 2
        jobs = [j for j in jobs if j[1] in args.names]

    # Music first: those jobs are the long ones.
    jobs.sort(key=lambda j: j[0] != "music")
    start = time.time()
    if args.jobs > 1:
        with Pool(min(args.jobs, len(jobs))) as pool:
            results = pool.map(run_job, jobs, chunksize=1)
    else:
        results = [run_job(j) for j in jobs]
    for name, n, secs in results:
        print("%-14s %8.3f s  (%.1f s to make)" % (name, n / 44100.0, secs))
    print("%d files in %.1f s" % (len(results), time.time() - start))
    if not args.names:
        for p in stray_files(args.root, job_list(args.root)):
            print("warning: %s is not made by any recipe" % p, file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
