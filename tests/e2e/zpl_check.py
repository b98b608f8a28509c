#!/usr/bin/python3
"""Reads ZPL back on the printer's dots: ours by laying out its ^B3 symbols
as the ZPL manual describes the commands (^PW ^LL the label, ^FO the
symbol's corner, ^BY the narrow bar and the ratio, ^B3 the height, Code 39's
own table below, a narrow gap between characters), a label driver's (CUPS's
rastertolabel, one ~DG bitmap a label) by decoding its bitmaps. Every label is WIDTH x HEIGHT
dots, through the middle of the bars every bar and space is n or WIDE dots,
the symbol stands centred across (within a dot) with at least ten n of white
either side and nothing dark outside the bars' width, and zbar and zxing-cpp
read TEXT (a label's own text each when TEXT is "ONE|TWO|...").

With --render the labels are drawn instead by an independent renderer,
zpl-renderer-js (zpl_render/render.cjs), on a canvas larger than the label:
nothing may be drawn outside the label's ^PW x ^LL, and what is inside is
measured as above.

usage: zpl_check.py [--read|--render] FILE.zpl DPI LABELS WIDTH HEIGHT N WIDE TEXT [ZXING_TEXT]
(N 0: a page not laid on the printer's dots, whose runs are not checked)
"""
import os
import re
import subprocess
import sys

import numpy
import zxingcpp

from dots_check import read_pgm

rendered = sys.argv[1] == "--render"
if sys.argv[1] in ("--read", "--render"):
    del sys.argv[1]
path, dpi, labels, width, height, n, wide = sys.argv[1], *map(int, sys.argv[2:8])
text = sys.argv[8]
zxing_text = sys.argv[9] if len(sys.argv) > 9 else text
texts, zxing_texts = text.split("|"), zxing_text.split("|")
prefix = path + ".label"


def hex_rows(data, per_row):
    """A ~DG bitmap's rows from ZPL's compressed hex: G-Y repeat the next
    digit 1-19 times, g-z 20-400 times (added up), "," fills the rest of the
    row with 0, "!" with 1, ":" repeats the row before."""
    rows, row, count = [], "", 0
    width = per_row * 2
    for c in data:
        if "G" <= c <= "Y":
            count += ord(c) - ord("G") + 1
        elif "g" <= c <= "z":
            count += (ord(c) - ord("g") + 1) * 20
        elif c in "0123456789ABCDEFabcdef":
            row += c.upper() * max(count, 1)
            count = 0
        elif c in ",!":
            row += ("0" if c == "," else "F") * (width - len(row))
        elif c == ":":
            row = rows[-1] if rows else "0" * width
        else:
            continue
        if len(row) >= width:
            rows.append(row[:width])
            row = ""
    return rows


def driver_labels(zpl):
    """Each ~DG bitmap as an image, one dot a pixel, black 0, white 255,
    cut to the ^PW that follows it."""
    images = []
    for m in re.finditer(r"~DG[^,]*,(\d+),(\d+),([^~^]*)\^XA(.*?)\^XZ", zpl, re.S):
        total, per_row = int(m.group(1)), int(m.group(2))
        rows = hex_rows(m.group(3), per_row)
        if len(rows) * per_row != total:
            sys.exit(f"{path}: {len(rows)} rows of {per_row} bytes, not {total} bytes")
        bits = numpy.unpackbits(numpy.frombuffer(bytes.fromhex("".join(rows)), numpy.uint8))
        image = numpy.where(bits.reshape(len(rows), per_row * 8), 0, 255).astype(numpy.uint8)
        pw = re.search(r"\^PW(\d+)", m.group(4))
        images.append(image[:, :int(pw.group(1))] if pw else image)
    return images


# Code 39 as the standard gives it: bar, space, bar... nine elements, 1 wide.
CODE39 = dict(zip(
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. *$/+%",
    "000110100 100100001 001100001 101100000 000110001 100110000 001110000 000100101 "
    "100100100 001100100 100001001 001001001 101001000 000011001 100011000 001011000 "
    "000001101 100001100 001001100 000011100 100000011 001000011 101000010 000010011 "
    "100010010 001010010 000000111 100000110 001000110 000010110 110000001 011000001 "
    "111000000 010010001 110010000 011010000 010000101 110000100 011000100 010010100 "
    "010101000 010100010 010001010 000101010".split()))


def zpl_labels(zpl):
    """Each ^XA..^XZ label as an image, one dot a pixel, its ^B3 symbols
    drawn: the ^FD data between * and *, each element ^BY's narrow or narrow
    times the ratio, which must come to whole dots however a printer rounds."""
    images = []
    for label in re.findall(r"\^XA(.*?)\^XZ", zpl, re.S):
        pw = re.search(r"\^PW(\d+)", label)
        ll = re.search(r"\^LL(\d+)", label)
        if not pw or not ll:
            sys.exit(f"{path}: a label without ^PW and ^LL")
        image = numpy.full((int(ll.group(1)), int(pw.group(1))), 255, numpy.uint8)
        for m in re.finditer(r"\^FO(\d+),(\d+)\^BY(\d+),([\d.]+),(\d+)\^B3N,N,(\d+),([YN]),N"
                             r"\^FD([^^]*)\^FS", label):
            x, y, narrow = int(m.group(1)), int(m.group(2)), int(m.group(3))
            times, height, data = float(m.group(4)), int(m.group(6)), m.group(8)
            wide = narrow * times
            if abs(wide - round(wide)) > 1e-9 and int(wide) != round(wide):
                sys.exit(f"{path}: ^BY{narrow},{m.group(4)} rounds and truncates apart")
            wide = int(wide + 1e-9)
            for c in "*" + data + "*":
                if c not in CODE39:
                    sys.exit(f"{path}: '{c}' is not Code 39's")
                for k, bit in enumerate(CODE39[c]):
                    size = wide if bit == "1" else narrow
                    if k % 2 == 0:
                        image[y:y + height, x:x + size] = 0
                    x += size
                x += narrow
        images.append(image)
    return images


# The printer's dots a millimetre, as the renderer takes them.
DPMM = {203: 8, 300: 12, 600: 24}


def rendered_labels(zpl):
    """Each label as zpl-renderer-js draws it, cut to its ^PW x ^LL; ink in
    the margin of the canvas around it is a fault. The renderer centres a
    label narrower than its canvas across, and puts its top at the top."""
    sizes = [(int(pw), int(ll)) for pw, ll in
             re.findall(r"\^XA.*?\^PW(\d+).*?\^LL(\d+).*?\^XZ", zpl, re.S)]
    if not sizes:
        sys.exit(f"{path}: a label without ^PW and ^LL")
    pad = 40
    canvas_w = max(w for w, _ in sizes) + pad
    canvas_h = max(h for _, h in sizes) + pad
    render = os.path.join(os.path.dirname(os.path.abspath(__file__)), "zpl_render", "render.cjs")
    made = subprocess.run(["node", render, path, str(canvas_w), str(canvas_h), str(DPMM[dpi]),
                           prefix + "-drawn"], capture_output=True, text=True)
    if made.returncode != 0:
        sys.exit(f"{path}: the renderer failed: {made.stderr.strip()}")
    images = []
    for k, (w, h) in enumerate(sizes, 1):
        png = f"{prefix}-drawn-{k}.png"
        pgm = f"{prefix}-drawn-{k}.pgm"
        subprocess.run(["convert", png, "-colorspace", "Gray", "-depth", "8", pgm], check=True)
        image = read_pgm(pgm)
        x0 = (image.shape[1] - w) // 2
        outside = image < 128
        outside[:h, x0:x0 + w] = False
        if outside.any():
            ys, xs = numpy.nonzero(outside)
            sys.exit(f"{path}: label {k} drawn outside its {w} x {h} dots, at columns "
                     f"{xs.min() - x0} to {xs.max() - x0}, rows {ys.min()} to {ys.max()}")
        images.append(image[:h, x0:x0 + w])
    return images


with open(path, "rb") as f:
    zpl = f.read().decode("latin-1")
if rendered:
    drawn = rendered_labels(zpl)
elif "~DG" in zpl:
    drawn = driver_labels(zpl)
else:
    drawn = zpl_labels(zpl)
pages = []
for k, image in enumerate(drawn, 1):
    pgm = f"{prefix}{k}.pgm"
    with open(pgm, "wb") as out:
        out.write(b"P5 %d %d 255\n" % (image.shape[1], image.shape[0]) + image.tobytes())
    pages.append(pgm)
problems = []
if len(pages) != labels:
    problems.append(f"{len(pages)} labels, {labels} expected")
for k, pgm in enumerate(pages, 1):
    png = pgm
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
    if n and not set(runs) <= {n, wide}:
        problems.append(f"label {k}: runs {sorted(set(runs))}, not only {n} and {wide}")
    if abs(left - right) > 1 or min(left, right) < 10 * n:
        problems.append(f"label {k}: white {left} left and {right} right of the bars")
    if across[0] < xs[0] or across[-1] > xs[-1]:
        problems.append(f"label {k}: ink outside the bars' width ({across[0]}-{across[-1]})")
    want = texts[min(k, len(texts)) - 1]
    want_zxing = zxing_texts[min(k, len(zxing_texts)) - 1]
    zbar = subprocess.run(["zbarimg", "-q", "--raw", png], capture_output=True,
                          text=True).stdout.strip()
    if zbar != want:
        problems.append(f"label {k}: zbar reads '{zbar}', not '{want}'")
    result = zxingcpp.read_barcode(image, formats=zxingcpp.BarcodeFormat.Code39,
                                   try_rotate=False)
    got = result.text if result and result.valid else ""
    if got != want_zxing:
        problems.append(f"label {k}: zxing-cpp reads '{got}', not '{want_zxing}'")
for p in problems:
    print("FAIL:", p, file=sys.stderr)
sys.exit(1 if problems else 0)
