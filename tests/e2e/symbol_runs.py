#!/usr/bin/python3
"""Checks a whole symbol's image at DPI (an exported or copied bitmap, 8-bit
grey PGM): through the middle of the bars, every bar is n - k or
round(ratio x n) - k pixels and every space n + k or round(ratio x n) + k,
n = max(1, round(20 twips in pixels)), k the reduction in pixels (the
nearest, at least 1, at most n - 1), ten n of white before the first bar.

usage: symbol_runs.py IMAGE.pgm DPI CHARACTERS RATIO_TENTHS REDUCTION_HUNDREDTHS
"""
import sys

import numpy

from dots_check import read_pgm

path, dpi, characters, ratio, reduction = sys.argv[1], *map(int, sys.argv[2:6])
image = read_pgm(path)
n = max(1, round(20 * dpi / 1440))
wide = int(ratio * n / 10 + 0.5)
k = min(max(int(reduction * dpi / 2540 + 0.5), 1), n - 1) if reduction else 0
# The bars stand from 200 to 700 twips down.
dark = image[450 * dpi // 1440] < 128
xs = numpy.flatnonzero(dark)
line = dark[xs[0]:xs[-1] + 1]
edges = numpy.flatnonzero(line[1:] != line[:-1]) + 1
runs = [int(r) for r in numpy.diff(numpy.concatenate(([0], edges, [len(line)])))]
bars, spaces = sorted(set(runs[0::2])), sorted(set(runs[1::2]))
print(f"at {dpi} dpi: n {n}, wide {wide}, reduction {k}: bars {bars}, spaces {spaces}, "
      f"first bar at {xs[0]}")
ok = (len(runs) == characters * 10 - 1 and set(bars) <= {n - k, wide - k}
      and set(spaces) <= {n + k, wide + k} and xs[0] == 10 * n + k // 2)
sys.exit(0 if ok else 1)
