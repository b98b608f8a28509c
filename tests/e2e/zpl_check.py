#!/usr/bin/python3
"""Reads a ZPL file back through an independent renderer (npm zpl-renderer-js)
at the printer's dots: every label is the size ^PW and ^LL give, through the
middle of the bars every bar and space is n or WIDE dots, the symbol stands
centred across with at least ten n of white either side and nothing dark
outside the symbol and the line under it, and zbar and zxing-cpp read TEXT.

usage: zpl_check.py FILE.zpl DPI LABELS WIDTH HEIGHT N WIDE TEXT [ZXING_TEXT]
(ZPL_RENDERER: the folder holding node_modules/zpl-renderer-js)
"""
import os
import subprocess
import sys

import numpy
import zxingcpp

from dots_check import read_pgm

path, dpi, labels, width, height, n, wide = sys.argv[1], *map(int, sys.argv[2:8])
text = sys.argv[8]
zxing_text = sys.argv[9] if len(sys.argv) > 9 else text
here = os.path.dirname(os.path.abspath(__file__))
prefix = path + ".label"
env = dict(os.environ, NODE_PATH=os.path.join(os.environ["ZPL_RENDERER"], "node_modules"))
count = subprocess.run(["node", os.path.join(here, "zpl_render.js"), path, str(width),
                        str(height), str(round(dpi / 25.4)), prefix], env=env, check=True,
                       capture_output=True, text=True).stdout.strip()
problems = []
if count != str(labels):
    problems.append(f"{count} labels rendered, {labels} expected")
for k in range(1, int(count) + 1):
    png = f"{prefix}{k}.png"
    pgm = f"{prefix}{k}.pgm"
    subprocess.run(["convert", png, "pgm:" + pgm], check=True)
    image = read_pgm(pgm)
    dark = image < 128
    h, w = image.shape
    rows = numpy.flatnonzero(dark.any(axis=1))
    if (w, h) != (width, height):
        problems.append(f"label {k}: {w} x {h} dots, {width} x {height} expected")
    if len(rows) == 0:
        problems.append(f"label {k}: blank")
        continue
    # The bars: the rows dark at the first dark column.
    middle = dark[rows[0] + 2]
    xs = numpy.flatnonzero(middle)
    line = middle[xs[0]:xs[-1] + 1]
    edges = numpy.flatnonzero(line[1:] != line[:-1]) + 1
    runs = [int(r) for r in numpy.diff(numpy.concatenate(([0], edges, [len(line)])))]
    left, right = int(xs[0]), w - 1 - int(xs[-1])
    across = numpy.flatnonzero(dark.any(axis=0))
    top = int(rows[0])
    bars_bottom = top + int(numpy.flatnonzero(~dark[top:, xs[0]])[0])
    print(f"label {k}: {w} x {h} dots, bars {sorted(set(runs[0::2]))}, spaces "
          f"{sorted(set(runs[1::2]))}, white left {left} right {right}, bars from row {top} "
          f"to {bars_bottom}, ink rows {rows[0]}-{rows[-1]}")
    if not set(runs) <= {n, wide}:
        problems.append(f"label {k}: runs {sorted(set(runs))}, not only {n} and {wide}")
    if abs(left - right) > 1 or min(left, right) < 10 * n:
        problems.append(f"label {k}: white {left} left and {right} right of the bars")
    if across[0] < xs[0] or across[-1] > xs[-1]:
        problems.append(f"label {k}: ink outside the bars' width ({across[0]}-{across[-1]})")
    zbar = subprocess.run(["zbarimg", "-q", "--raw", png], capture_output=True,
                          text=True).stdout.strip()
    if zbar != text:
        problems.append(f"label {k}: zbar reads '{zbar}', not '{text}'")
    result = zxingcpp.read_barcode(image, formats=zxingcpp.BarcodeFormat.Code39,
                                   try_rotate=False)
    got = result.text if result and result.valid else ""
    if got != zxing_text:
        problems.append(f"label {k}: zxing-cpp reads '{got}', not '{zxing_text}'")
for p in problems:
    print("FAIL:", p, file=sys.stderr)
sys.exit(1 if problems else 0)
