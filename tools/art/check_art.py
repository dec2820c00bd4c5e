#!/usr/bin/env python3
"""Checks that the committed art is exactly what the generator makes now.

Regenerates into a temporary folder and compares every file with assets/{sprites,tiles,ui,map}.
Exit code 0 when they match; 1 (with the differing files listed) when the committed art is stale
or a generated file is missing or extra. A PNG whose bytes differ but whose pixels match (another
zlib build compresses differently) counts as the same.
"""
import filecmp
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from draw import read_png  # noqa: E402
ASSETS = os.path.normpath(os.path.join(HERE, '..', '..', 'assets'))
PARTS = ('sprites', 'tiles', 'ui', 'map')


def listing(root):
    out = set()
    for part in PARTS:
        folder = os.path.join(root, part)
        if os.path.isdir(folder):
            out.update(os.path.join(part, f) for f in os.listdir(folder))
    return out


def same(a, b):
    if filecmp.cmp(a, b, shallow=False):
        return True
    if not a.endswith('.png'):
        return False
    pa, pb = read_png(a), read_png(b)
    return (pa.w, pa.h) == (pb.w, pb.h) and pa.px == pb.px


def main():
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([sys.executable, os.path.join(HERE, 'generate_art.py'), '--out', tmp],
                       check=True, stdout=subprocess.DEVNULL)
        fresh, committed = listing(tmp), listing(ASSETS)
        problems = ['missing: ' + f for f in sorted(fresh - committed)]
        problems += ['not generated: ' + f for f in sorted(committed - fresh)]
        problems += ['differs: ' + f for f in sorted(fresh & committed)
                     if not same(os.path.join(tmp, f), os.path.join(ASSETS, f))]
    for p in problems:
        print(p)
    print('art is up to date' if not problems else '%d file(s) out of date' % len(problems))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
